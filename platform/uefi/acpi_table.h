#pragma once

#include "platform/uefi/base.h"

// The start of every ACPI table. Checksum makes the bytes of the whole table sum to zero.
struct [[gnu::packed]] EFI_ACPI_DESCRIPTION_HEADER {
  uint32_t Signature;
  uint32_t Length;
  uint8_t Revision;
  uint8_t Checksum;
  char OemId[6];
  uint64_t OemTableId;
  uint32_t OemRevision;
  uint32_t CreatorId;
  uint32_t CreatorRevision;
};
static_assert(sizeof(EFI_ACPI_DESCRIPTION_HEADER) == 36 && offsetof(EFI_ACPI_DESCRIPTION_HEADER, OemTableId) == 16);

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("ffe06bdd-6107-46a6-7bb2-5a9c7ec5275c");

  // Publishes a copy of `table` and sets the copy's checksum.
  EFI_STATUS(EFIAPI* InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, size_t size, size_t* key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, size_t key);
};
static_assert(sizeof(EFI_ACPI_TABLE_PROTOCOL) == 16);
