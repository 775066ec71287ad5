#pragma once

#include "platform/uefi/acpi_table.h"

// The head of the protocol, which lists the published ACPI tables.
struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("eb97088e-cfdf-49c6-be4b-d906a5b20e86");

  uint32_t AcpiVersion;
  EFI_STATUS(EFIAPI* GetAcpiTable)(size_t index, EFI_ACPI_DESCRIPTION_HEADER** table, uint32_t* version, size_t* key);
};
static_assert(offsetof(EFI_ACPI_SDT_PROTOCOL, GetAcpiTable) == 8);
