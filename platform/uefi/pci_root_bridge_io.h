#pragma once

#include "platform/uefi/pci_io.h"

// As far as the last slot that we call.
struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("2F707EBB-4A1A-11D4-9A38-0090273FC14D");

  EFI_HANDLE ParentHandle;
  void* MemoryAndPortSlots[6];
  EFI_STATUS(EFIAPI* PciRead)
  (EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL* self, PciWidth width, uint64_t address, size_t count, void* buffer);
};
static_assert(offsetof(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL, PciRead) == 56);
