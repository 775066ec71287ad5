#include "platform/random.h"

#include "platform/adapters/digest.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/rng.h"

namespace vantrel {

RandomBytes MakeRandomBytes() {
  struct {
    RandomBytes generated;
    EFI_TIME time;
    uint64_t time_stamp;
  } seed{};
  if (auto* generator = LocateProtocol<EFI_RNG_PROTOCOL>()) {
    IgnoreStatus(generator->GetRNG(generator, nullptr, seed.generated.size(), seed.generated.data()),
                 "without a generator's bytes, the time and the time stamp still vary the seed");
  }
  IgnoreStatus(RuntimeServices().GetTime(&seed.time, nullptr),
               "without the time, the time stamp still varies the seed");
  seed.time_stamp = hardware::ReadTimeStamp();
  return Sha256(BytesOf(seed));
}

}  // namespace vantrel
