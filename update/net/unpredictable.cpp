#include "update/net/unpredictable.h"

#include <utility>

#include "platform/adapters/digest.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/rng.h"

namespace vantrel::update {

namespace {

// Once for each source, so that the log shows which one served.
uint32_t From(const char* source, uint32_t number) {
  static const char* last = nullptr;
  if (std::exchange(last, source) != source) Debug("net: random numbers from %a", source);
  return number;
}

}  // namespace

uint32_t UnpredictableNumber() {
  uint32_t number = 0;
  if (auto* generator = LocateProtocol<EFI_RNG_PROTOCOL>();
      generator && !EFI_ERROR(generator->GetRNG(generator, nullptr, sizeof(number), MutableBytesOf(number).data()))) {
    return From("the generator", number);
  }
  if (const auto random = hardware::ReadRandom()) return From("the processor", static_cast<uint32_t>(*random));
  // Each call takes a new time stamp, and the count keeps two calls within one tick apart.
  static uint64_t calls = 0;
  struct {
    uint64_t time_stamp;
    uint64_t call;
    EFI_TIME time;
  } seed{hardware::ReadTimeStamp(), ++calls, {}};
  IgnoreStatus(RuntimeServices().GetTime(&seed.time, nullptr),
               "without the time, the time stamp and the count still vary the seed");
  CopyBytes(MutableBytesOf(number), Sha256(BytesOf(seed)));
  return From("the time stamp", number);
}

}  // namespace vantrel::update
