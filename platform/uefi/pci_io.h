#pragma once

#include "platform/uefi/base.h"

enum class PciWidth : uint32_t { kUint8, kUint16, kUint32 };

// As far as the last slot that we call.
struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("4CF5B200-68B8-4CA5-9EEC-B23E3F50029A");
  using Self = EFI_PCI_IO_PROTOCOL;

  void* MemoryAndPortSlots[6];
  EFI_STATUS(EFIAPI* PciRead)(Self* self, PciWidth width, uint32_t offset, size_t count, void* buffer);
  EFI_STATUS(EFIAPI* PciWrite)(Self* self, PciWidth width, uint32_t offset, size_t count, const void* buffer);
  void* TransferSlots[6];
  EFI_STATUS(EFIAPI* GetLocation)(Self* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, PciRead) == 48 && offsetof(EFI_PCI_IO_PROTOCOL, GetLocation) == 112);
