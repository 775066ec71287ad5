#include "driver/driver.h"

#include "driver/hook_entries.h"
#include "platform/debug.h"
#include "platform/firmware.h"

namespace vantrel {

Result<std::unique_ptr<Driver>> Driver::Load(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  auto driver = std::make_unique<Driver>(image);
  const EFI_STATUS status = driver->Start();
  Debug("setup: driver entry: %r", status);
  if (EFI_ERROR(status)) return status;
  return driver;
}

EFI_STATUS Driver::Start() {
  ListHookEntries(*this);
  RETURN_IF_ERROR(engine.Start());
  engine.hooks.RunHook(engine::HOOK_DRIVER_ENTRY);
  return EFI_SUCCESS;
}

}  // namespace vantrel
