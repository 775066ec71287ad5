#pragma once

#include <map>

#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// A text reaches a driver's callback as a string of the driver's own package list. HII never takes a string id back,
// so the same few are lent again and again.
class ScratchStrings {
 public:
  explicit ScratchStrings(HiiStrings& strings) : strings_(strings) {}

  // A string that reads so in every language of the list; kInvalidStringId when there is none to be had.
  EFI_STRING_ID Borrow(EFI_HII_HANDLE handle, const Text& text);
  // Overwrites the text, which may have been a password.
  void Return(EFI_HII_HANDLE handle, EFI_STRING_ID id);

 private:
  void Write(EFI_HII_HANDLE handle, EFI_STRING_ID id, const Text& text);

  HiiStrings& strings_;
  std::multimap<EFI_HII_HANDLE, EFI_STRING_ID> idle_;
};

}  // namespace vantrel::engine
