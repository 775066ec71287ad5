// Puts a table into the memory below 1 MiB, where legacy software searches for it.
#pragma once

#include "platform/uefi/base.h"

struct LEGACY_TABLE_COPY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("01FA319E-C36C-4F19-9D9D-D0290DBEE928");

  void* Reserved;
  // `address` may be null.
  EFI_STATUS(EFIAPI* Copy)(const void* data, size_t alignment, size_t size, EFI_PHYSICAL_ADDRESS* address);
};
static_assert(sizeof(LEGACY_TABLE_COPY_PROTOCOL) == 16);
