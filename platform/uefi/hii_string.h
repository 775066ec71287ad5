#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"

struct EFI_FONT_INFO;

// Sizes are in bytes and include the terminator.
struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("0fd96974-23aa-4cdc-b9cb-98d17750322a");

  EFI_STATUS(EFIAPI* NewString)
  (EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
   const char16_t* language_name, const char16_t* text, const EFI_FONT_INFO* font);
  EFI_STATUS(EFIAPI* GetString)
  (EFI_HII_STRING_PROTOCOL* self, const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text,
   size_t* size, EFI_FONT_INFO** font);
  EFI_STATUS(EFIAPI* SetString)
  (EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language, const char16_t* text,
   const EFI_FONT_INFO* font);
  EFI_STATUS(EFIAPI* GetLanguages)(EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE handle, char* languages, size_t* size);
  void* GetSecondaryLanguages;
};
static_assert(sizeof(EFI_HII_STRING_PROTOCOL) == 40);
