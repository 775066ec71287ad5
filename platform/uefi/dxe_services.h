#pragma once

#include "platform/uefi/base.h"

// Found among the configuration tables.
struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = MakeGuid("05AD34BA-6F02-4214-952E-4DA0398E2BB9");

  EFI_TABLE_HEADER Hdr;
  void* MemorySpaceServices[7];
  void* IoSpaceServices[6];
  void* Dispatch;
  void* Schedule;
  void* Trust;
  // The volume stays where it is, and must outlive the boot services.
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, EFI_HANDLE* handle);
  void* SetMemorySpaceCapabilities;
};
static_assert(offsetof(EFI_DXE_SERVICES, ProcessFirmwareVolume) == 152);
