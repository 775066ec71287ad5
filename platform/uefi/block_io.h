#pragma once

#include "platform/uefi/base.h"

// The fields that every revision of the protocol has.
struct EFI_BLOCK_IO_MEDIA {
  uint32_t MediaId;
  bool RemovableMedia;
  bool MediaPresent;
  bool LogicalPartition;
  bool ReadOnly;
  bool WriteCaching;
  uint32_t BlockSize;
  uint32_t IoAlign;
  uint64_t LastBlock;
};
static_assert(sizeof(EFI_BLOCK_IO_MEDIA) == 32 && offsetof(EFI_BLOCK_IO_MEDIA, BlockSize) == 12);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("964e5b21-6459-11d2-8e39-00a0c969723b");
  using Self = EFI_BLOCK_IO_PROTOCOL;

  uint64_t Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(Self* self, bool extended);
  EFI_STATUS(EFIAPI* ReadBlocks)(Self* self, uint32_t media_id, uint64_t block, size_t size, void* buffer);
  EFI_STATUS(EFIAPI* WriteBlocks)(Self* self, uint32_t media_id, uint64_t block, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* FlushBlocks)(Self* self);
};
static_assert(sizeof(EFI_BLOCK_IO_PROTOCOL) == 48);
