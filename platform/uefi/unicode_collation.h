#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

// Both versions of the protocol have these slots; they differ in how they spell their languages.
struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("a4c751fc-23ae-4c3e-92e9-4964cf63f349");
  static constexpr EFI_GUID kVersion1Guid = MakeGuid("1d85cd7f-f43d-11d2-9a0c-0090273fc14d");

  intptr_t(EFIAPI* StriColl)(EFI_UNICODE_COLLATION_PROTOCOL* self, const char16_t* first, const char16_t* second);
  // Ignores case. A pattern may hold *, ?, [abc] and [a-c].
  bool(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION_PROTOCOL* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION_PROTOCOL* self, char16_t* text);
  void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION_PROTOCOL* self, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};
static_assert(sizeof(EFI_UNICODE_COLLATION_PROTOCOL) == 56);
