#include "platform/debug.h"

#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel {
namespace {

void Report(uint32_t type, uint32_t value, const EFI_STATUS_CODE_DATA* data) {
  if (const auto* channel = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>()) {
    IgnoreStatus(channel->ReportStatusCode(type, value, 0, nullptr, data),
                 "a status code that no channel takes has nowhere else to go");
  }
}

}  // namespace

void ReportStatusCode(uint32_t type, uint32_t value) { Report(type, value, nullptr); }

void ReportDebugText(const char* line) {
  using Data = EFI_STATUS_CODE_STRING_DATA;
  constexpr uint16_t kHeaderSize = sizeof(EFI_STATUS_CODE_DATA);
  const Data data{{kHeaderSize, sizeof(Data) - kHeaderSize, Data::kGuid}, Data::kAscii, line};
  Report(EFI_DEBUG_CODE, EFI_SOFTWARE_DXE_BS_DRIVER, &data.DataHeader);
}

}  // namespace vantrel
