#include "boot/flow/os_indications.h"

#include "boot/flow/boot_flow_variable.h"
#include "engine/state.h"

namespace vantrel::boot {
namespace {

constexpr Variable kOsIndicationsSupported{u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, kVolatileRuntime};
constexpr Variable kOsIndications{u"OsIndications", EFI_GLOBAL_VARIABLE};
constexpr uint8_t kBootToFirmwareUi = 0x01;

}  // namespace

EFI_STATUS UpdateOsIndications() {
  RETURN_IF_ERROR(kOsIndicationsSupported.WriteAs<uint64_t>(kBootToFirmwareUi));

  // It is written back as the operating system left it, but for the one bit.
  Variable variable = kOsIndications;
  auto indications = variable.Read(&variable.attributes);
  if (!indications || indications->empty()) return kOsIndications.WriteAs<uint64_t>(0);
  if (!((*indications)[0] & kBootToFirmwareUi)) return EFI_SUCCESS;

  RETURN_IF_ERROR(kBootFlow.WriteAs(engine::BootFlow::kOpenSetup));
  (*indications)[0] &= ~kBootToFirmwareUi;
  return variable.Write(*indications);
}

}  // namespace vantrel::boot
