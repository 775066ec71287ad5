// The board's service for the drives on one SATA controller.
#pragma once

#include "platform/uefi/base.h"

struct [[gnu::packed]] ATA_COMMAND_BLOCK {
  void* Buffer;
  uint32_t ByteCount;
  uint8_t Features;
  uint8_t FeaturesExtended;
  uint16_t SectorCount;
  uint8_t Address[7];
  uint8_t Command;
  uint8_t Reserved[25];
};
static_assert(sizeof(ATA_COMMAND_BLOCK) == 49);
static_assert(offsetof(ATA_COMMAND_BLOCK, Features) == 12 && offsetof(ATA_COMMAND_BLOCK, SectorCount) == 14);
static_assert(offsetof(ATA_COMMAND_BLOCK, Command) == 23);

struct SATA_DEVICE_RECORD {
  SATA_DEVICE_RECORD* Next;
  uint16_t Identify[256];
};
static_assert(sizeof(SATA_DEVICE_RECORD) == 520);

struct SATA_DEVICE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("B2FA4764-3B6E-43D3-91DF-87D15A3E5668");

  SATA_DEVICE_RECORD* FirstDevice;
  EFI_STATUS(EFIAPI* ExecuteNonDataCommand)(SATA_DEVICE_RECORD* device, const ATA_COMMAND_BLOCK* command);
};
static_assert(sizeof(SATA_DEVICE_PROTOCOL) == 16);
