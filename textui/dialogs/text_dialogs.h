#pragma once

#include "engine/dialogs.h"
#include "platform/protocols/ui_delegate.h"

namespace vantrel::textui {

struct TextUi;

// The dialogs of the text screen. Each goes to the user-interface delegate when there is one.
class TextDialogs final : public engine::Dialogs {
 public:
  explicit TextDialogs(TextUi& ui) : ui_(ui) {}

  Result<uint8_t> ShowMessageBox(TextView title, TextView message, uint8_t type) override;
  EFI_STATUS ShowInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event) override;
  EFI_STATUS ShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                      uint16_t item_count, uint16_t* selection) override;
  EFI_STATUS ShowMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend, uint32_t style,
                              uint8_t type, const EFI_STRING_ID* button_ids, uint16_t button_count,
                              const KEY_SPEC* keys, uint16_t key_count, uint8_t* selection,
                              KEY_SPEC* key_pressed) override;
  EFI_STATUS ShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                               const char16_t* legend, size_t percent, void** handle, KEY_SPEC* key_pressed) override;
  EFI_STATUS ShowTextBox(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields, size_t field_count,
                         TEXT_BOX_VALIDATE validate) override;
  EFI_STATUS InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) override;
  EFI_STATUS AdvanceProgressBar() override;

 private:
  template <typename Slot, typename BuiltIn, typename... Arguments>
  EFI_STATUS Show(Slot UI_DELEGATE_PROTOCOL::*slot, BuiltIn built_in, Arguments... arguments);

  TextUi& ui_;
};

}  // namespace vantrel::textui
