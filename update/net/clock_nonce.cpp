#include "update/net/clock_nonce.h"

#include "platform/firmware.h"

namespace vantrel::update {

uint32_t ClockNonce() {
  EFI_TIME now{};
  RuntimeServices().GetTime(&now, nullptr);
  const uint32_t moment = (255U - now.Hour) << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return moment ^ (now.Year << 7) ^ now.Nanosecond;
}

}  // namespace vantrel::update
