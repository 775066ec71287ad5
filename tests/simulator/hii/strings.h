#pragma once

#include <cstddef>

#include "platform/uefi/hii_string.h"
#include "tests/simulator/hii/database.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// The HII string service. A new string takes the next id of the whole list and is empty in the other languages.
class HiiStringService : public Interface<EFI_HII_STRING_PROTOCOL, HiiStringService> {
 public:
  explicit HiiStringService(HiiDatabase& database);

  // How many ids NewString has given out. They are never given back, and a list has only 65535.
  size_t new_string_count() const { return new_string_count_; }

 private:
  EFI_STATUS OnNew(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language, const char16_t* language_name,
                   const char16_t* text, const EFI_FONT_INFO* font);
  EFI_STATUS OnGet(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text, size_t* size,
                   EFI_FONT_INFO** font);
  EFI_STATUS OnSet(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language, const char16_t* text,
                   const EFI_FONT_INFO* font);
  EFI_STATUS OnGetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size);

  HiiDatabase& database_;
  size_t new_string_count_ = 0;
};

}  // namespace vantrel::sim
