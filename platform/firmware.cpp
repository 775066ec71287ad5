#include "platform/firmware.h"

#include <span>

#include "platform/hardware.h"

namespace vantrel {
namespace {

EFI_HANDLE image_handle = nullptr;
EFI_SYSTEM_TABLE* table = nullptr;

}  // namespace

void InitFirmware(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  image_handle = image;
  table = system_table;
  hardware::Select();
}

EFI_HANDLE ImageHandle() { return image_handle; }
EFI_SYSTEM_TABLE& SystemTable() { return *table; }

void* FindConfigurationTable(const EFI_GUID& guid) {
  for (const auto& entry : std::span(table->ConfigurationTable, table->NumberOfTableEntries)) {
    if (entry.VendorGuid == guid) return entry.VendorTable;
  }
  return nullptr;
}

EFI_BOOT_MODE GetBootMode() {
  const auto* first = static_cast<const EFI_HOB_HANDOFF_INFO_TABLE*>(FindConfigurationTable(EFI_HOB_LIST_GUID));
  return first && first->Header.HobType == EFI_HOB_TYPE_HANDOFF ? first->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

void ResetSystem(EFI_RESET_TYPE type) {
  RuntimeServices().ResetSystem(type, EFI_SUCCESS, 0, nullptr);
  hardware::Halt();
}

}  // namespace vantrel
