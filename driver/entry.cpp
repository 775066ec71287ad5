#include "driver/driver.h"

EFI_STATUS EFIAPI SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  auto driver = vantrel::Driver::Load(image, system_table);
  // It stays until the operating system takes over the machine's memory.
  if (driver) static_cast<void>(driver->release());
  return driver.status();
}
