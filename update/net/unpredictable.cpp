#include "update/net/unpredictable.h"

#include "platform/adapters/digest.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/rng.h"

namespace vantrel::update {

uint32_t UnpredictableNumber() {
  uint32_t number = 0;
  if (auto* generator = LocateProtocol<EFI_RNG_PROTOCOL>();
      generator && !EFI_ERROR(generator->GetRNG(generator, nullptr, sizeof(number), MutableBytesOf(number).data()))) {
    return number;
  }
  if (const auto random = hardware::ReadRandom()) return static_cast<uint32_t>(*random);
  // Each call takes a new time stamp, and the count keeps two calls within one tick apart.
  static uint64_t calls = 0;
  struct {
    uint64_t time_stamp;
    uint64_t call;
    EFI_TIME time;
  } seed{hardware::ReadTimeStamp(), ++calls, {}};
  RuntimeServices().GetTime(&seed.time, nullptr);
  CopyBytes(MutableBytesOf(number), Sha256(BytesOf(seed)));
  return number;
}

}  // namespace vantrel::update
