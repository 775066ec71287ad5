// The firmware beneath this image.
#pragma once

#include "platform/uefi/hob.h"
#include "platform/uefi/system_table.h"

namespace vantrel {

// The first call of every image entry. Nothing else in platform/ that reaches firmware works before it.
void InitFirmware(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// In the simulator all images share this value, so code that can run beside another image keeps its own handle.
EFI_HANDLE ImageHandle();
EFI_SYSTEM_TABLE& SystemTable();

inline EFI_BOOT_SERVICES& BootServices() { return *SystemTable().BootServices; }
inline EFI_RUNTIME_SERVICES& RuntimeServices() { return *SystemTable().RuntimeServices; }

// Null when the system table has no such entry.
void* FindConfigurationTable(const EFI_GUID& guid);

// BOOT_WITH_FULL_CONFIGURATION when the platform left no hand-off blocks.
EFI_BOOT_MODE GetBootMode();

[[noreturn]] void ResetSystem(EFI_RESET_TYPE type);

}  // namespace vantrel
