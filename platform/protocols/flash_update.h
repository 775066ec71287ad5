// Checks and writes firmware images. The board has one resident, and every image brings a driver with its own.
#pragma once

#include "platform/uefi/base.h"

// What may stand before an image in a file. The same GUID marks a capsule as a firmware update.
struct [[gnu::packed]] FW_UPDATE_HEADER {
  static constexpr EFI_GUID kGuid = MakeGuid("4A3CA68B-7723-48FB-803D-578CC1FEC44D");

  EFI_GUID Guid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t TotalSize;
  uint16_t ImageOffset;
};
static_assert(sizeof(FW_UPDATE_HEADER) == 30 && offsetof(FW_UPDATE_HEADER, TotalSize) == 24);

// The texts are ASCII. Model, version and date are those of the image that passed Check last.
struct [[gnu::packed]] FLASH_UPDATE_INFO {
  uint8_t Reserved0[25];
  const char* MajorVersion;
  const char* MinorVersion;
  uint8_t Reserved41[8];
  const char* Date;
  uint8_t Reserved57[4];
  uint32_t* Options;
  uint32_t* Remaining;  // Counts down while Flash runs.
  const char* Model;
  const char* Error;  // Of the last Flash that failed.
};
static_assert(offsetof(FLASH_UPDATE_INFO, Date) == 49 && offsetof(FLASH_UPDATE_INFO, Options) == 61);
static_assert(sizeof(FLASH_UPDATE_INFO) == 93);

// Both calls return 0 when they accept. They are not told a size: they read a whole flash part's worth of bytes.
struct FLASH_UPDATE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("87D4C966-0B3D-486B-8D53-E5D1C9D82E40");
  static constexpr uint32_t kOptions = 0x40101;
  static constexpr size_t kMode = 16;
  using Callback = void(EFIAPI*)();

  uint64_t Reserved;
  FLASH_UPDATE_INFO* Info;
  size_t(EFIAPI* Flash)(const void* image, Callback progress, size_t mode);
  size_t(EFIAPI* Check)(const void* image, Callback progress, size_t mode, FLASH_UPDATE_PROTOCOL* self);
};
static_assert(sizeof(FLASH_UPDATE_PROTOCOL) == 32);
