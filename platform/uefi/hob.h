// The hand-off blocks that the early firmware phase leaves for the drivers.
#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID EFI_HOB_LIST_GUID = MakeGuid("7739F24C-93D7-11D4-9A3A-0090273FC14D");

inline constexpr uint16_t EFI_HOB_TYPE_HANDOFF = 0x0001;
inline constexpr uint16_t EFI_HOB_TYPE_UEFI_CAPSULE = 0x000B;
inline constexpr uint16_t EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF;

enum EFI_BOOT_MODE : uint32_t {
  BOOT_WITH_FULL_CONFIGURATION = 0x00,
  BOOT_ON_FLASH_UPDATE = 0x12,
  BOOT_IN_RECOVERY_MODE = 0x20,
};

struct EFI_HOB_GENERIC_HEADER {
  uint16_t HobType;
  uint16_t HobLength;
  uint32_t Reserved;
};

struct EFI_HOB_HANDOFF_INFO_TABLE {
  EFI_HOB_GENERIC_HEADER Header;
  uint32_t Version;
  EFI_BOOT_MODE BootMode;
  EFI_PHYSICAL_ADDRESS EfiMemoryTop;
  EFI_PHYSICAL_ADDRESS EfiMemoryBottom;
  EFI_PHYSICAL_ADDRESS EfiFreeMemoryTop;
  EFI_PHYSICAL_ADDRESS EfiFreeMemoryBottom;
  EFI_PHYSICAL_ADDRESS EfiEndOfHobList;
};
static_assert(sizeof(EFI_HOB_HANDOFF_INFO_TABLE) == 56);

struct EFI_HOB_UEFI_CAPSULE {
  EFI_HOB_GENERIC_HEADER Header;
  EFI_PHYSICAL_ADDRESS BaseAddress;
  uint64_t Length;
};
static_assert(sizeof(EFI_HOB_UEFI_CAPSULE) == 24);
