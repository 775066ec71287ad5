#include "platform/runtime/stop.h"

#include "platform/debug.h"
#include "platform/hardware.h"

namespace vantrel::runtime {
namespace {

[[noreturn]] void ReportAndHalt(uint32_t error, const char* reason) {
  ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_UNRECOVERED, EFI_SOFTWARE_DXE_BS_DRIVER | error);
  ReportDebugText(reason);
  hardware::Halt();
}

}  // namespace

void Stop(const char* reason) { ReportAndHalt(EFI_SW_EC_ILLEGAL_SOFTWARE_STATE, reason); }
void StopOutOfMemory() { ReportAndHalt(EFI_SW_EC_OUT_OF_RESOURCES, "out of memory"); }

}  // namespace vantrel::runtime
