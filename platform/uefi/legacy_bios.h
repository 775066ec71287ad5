// The compatibility support module, which boots what needs a PC BIOS.
#pragma once

#include "platform/uefi/device_path.h"

enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kNetwork = 6,
  kBev = 0x80,
};

// One device that the BIOS can boot.
struct [[gnu::packed]] BBS_TABLE {
  // Lower priorities are ranks, from 0 for the first.
  static constexpr uint16_t kDoNotBootFrom = 0xFFFC;
  static constexpr uint16_t kLowestPriority = 0xFFFD;
  static constexpr uint16_t kUnprioritized = 0xFFFE;
  static constexpr uint16_t kIgnoreEntry = 0xFFFF;

  uint16_t BootPriority;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Identity[6];
  BbsDeviceType DeviceType;
  uint8_t StatusAndHandler[6];
  // The real-mode address of an ASCII text, or 0.
  uint16_t DescStringOffset;
  uint16_t DescStringSegment;
  uint8_t Handlers[20];
  uint8_t AssignedDriveNumber;
  uint8_t MoreHandlers[8];
  // The two vendor fields, IBV1 and IBV2, which together hold the device's handle.
  EFI_HANDLE Handle;
};
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, DeviceType) == 20 && offsetof(BBS_TABLE, Handle) == 61);
static_assert(offsetof(BBS_TABLE, DescStringOffset) == 28 && offsetof(BBS_TABLE, AssignedDriveNumber) == 52);

// One IDE channel, with the IDENTIFY data of its two drives.
struct [[gnu::packed]] HDD_INFO {
  uint8_t Controller[21];
  uint16_t IdentifyDrive[2][256];
};
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D");
  using Self = EFI_LEGACY_BIOS_PROTOCOL;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  // Returns only when the boot fails. `option` begins with a BBS node.
  EFI_STATUS(EFIAPI* LegacyBoot)(Self* self, const EFI_DEVICE_PATH_PROTOCOL* option, uint32_t size, const void* data);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS(EFIAPI* GetBbsInfo)(Self* self, uint16_t* hdd_count, HDD_INFO** hdd, uint16_t* count, BBS_TABLE** table);
};
static_assert(offsetof(EFI_LEGACY_BIOS_PROTOCOL, LegacyBoot) == 32 && sizeof(EFI_LEGACY_BIOS_PROTOCOL) == 56);
