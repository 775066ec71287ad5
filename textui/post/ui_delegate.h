#pragma once

#include <string>
#include <vector>

#include "platform/protocols/ui_delegate.h"
#include "platform/text.h"

namespace vantrel::textui {

struct TextUi;

// The link to another driver's user interface.
class UiDelegate {
 public:
  explicit UiDelegate(TextUi& ui) : ui_(ui) {}

  // Hands the delegate our state, as every call to it needs first. Null when the built-in interface is to serve.
  UI_DELEGATE_PROTOCOL* PrepareUiDelegate();

 private:
  struct LanguageTexts {
    bool operator==(const LanguageTexts&) const = default;

    std::string code;
    Text wide_code;
    Text name;
    EFI_STRING_ID name_id;
  };

  void CopyLanguages();

  TextUi& ui_;
  UI_DELEGATE_PROTOCOL* delegate_ = nullptr;
  // The delegate keeps the addresses of all these.
  EFI_HII_HANDLE hii_handle_ = nullptr;
  std::vector<LanguageTexts> language_texts_;
  std::vector<PLATFORM_LANGUAGE> languages_;
  size_t language_count_ = 0;
  uint8_t delegate_flag_ = 0;
  uint16_t no_disabled_number_ = 0xFFFF;
};

}  // namespace vantrel::textui
