#pragma once

#include "app/graphical_setup.h"
#include "engine/dialogs.h"

namespace vantrel {

// Where a dialog goes: while setup runs, to its graphical dialogs, which also stand in for the text progress bar, since
// text drawn over the pages would be lost; otherwise to the text ones.
class DialogRoutes final : public engine::Dialogs {
 public:
  DialogRoutes(engine::Dialogs& text, const app::GraphicalSetup& setup) : text_(text), setup_(setup) {}

  Result<uint8_t> ShowMessageBox(TextView title, TextView message, uint8_t type) override;
  EFI_STATUS ShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                      uint16_t item_count, uint16_t* selection) override;
  EFI_STATUS ShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                               const char16_t* legend, size_t percent, void** handle, KEY_SPEC* key_pressed) override;
  EFI_STATUS InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) override;
  EFI_STATUS AdvanceProgressBar() override;

  // These have no graphical form.
  EFI_STATUS ShowInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event) override {
    return text_.ShowInfoBox(title, message, seconds, event);
  }
  EFI_STATUS ShowMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend, uint32_t style,
                              uint8_t type, const EFI_STRING_ID* button_ids, uint16_t button_count,
                              const KEY_SPEC* keys, uint16_t key_count, uint8_t* selection,
                              KEY_SPEC* key_pressed) override {
    return text_.ShowMessageBoxEx(title, message, legend, style, type, button_ids, button_count, keys, key_count,
                                  selection, key_pressed);
  }
  EFI_STATUS ShowTextBox(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields, size_t field_count,
                         TEXT_BOX_VALIDATE validate) override {
    return text_.ShowTextBox(handle, title, fields, field_count, validate);
  }

 private:
  engine::Dialogs& text_;
  const app::GraphicalSetup& setup_;
};

}  // namespace vantrel
