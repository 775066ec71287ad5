#pragma once

#include "platform/uefi/base.h"

enum EFI_SECTION_TYPE : uint8_t {
  EFI_SECTION_ALL = 0x00,
  EFI_SECTION_COMPRESSION = 0x01,
  EFI_SECTION_GUID_DEFINED = 0x02,
  EFI_SECTION_PE32 = 0x10,
  EFI_SECTION_USER_INTERFACE = 0x15,
  EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17,
  EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18,
  EFI_SECTION_RAW = 0x19,
};

enum EFI_FV_FILETYPE : uint8_t {
  EFI_FV_FILETYPE_ALL = 0x00,
  EFI_FV_FILETYPE_RAW = 0x01,
  EFI_FV_FILETYPE_FREEFORM = 0x02,
  EFI_FV_FILETYPE_DRIVER = 0x07,
  EFI_FV_FILETYPE_APPLICATION = 0x09,
  EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B,
  EFI_FV_FILETYPE_FFS_PAD = 0xF0,
};

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("220E73B6-6BDB-4413-8405-B974B108619A");
  using Self = const EFI_FIRMWARE_VOLUME2_PROTOCOL;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  EFI_STATUS(EFIAPI* ReadFile)
  (Self* self, const EFI_GUID* file, void** buffer, size_t* size, EFI_FV_FILETYPE* type, uint32_t* attributes,
   uint32_t* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (Self* self, const EFI_GUID* file, EFI_SECTION_TYPE type, size_t instance, void** buffer, size_t* size,
   uint32_t* authentication);
  void* WriteFile;
  EFI_STATUS(EFIAPI* GetNextFile)
  (Self* self, void* key, EFI_FV_FILETYPE* type, EFI_GUID* file, uint32_t* attributes, size_t* size);
  uint32_t KeySize;
  EFI_HANDLE ParentHandle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME2_PROTOCOL) == 80);
