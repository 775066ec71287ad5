#pragma once

#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/text.h"

namespace vantrel::engine {

// The dialogs of the whole image. driver/ connects them to the graphical ones while setup runs, and to the text ones,
// or another driver's user interface, otherwise. The POST services' table forwards other drivers' calls here, so
// code inside the image calls these and never the table.
class Dialogs {
 public:
  // The answer of a box that nobody answered.
  static constexpr uint8_t kNoAnswer = 0xFF;

  virtual ~Dialogs() = default;

  // Waits for the button, 0 for the first; `type` is a MESSAGE_BOX_TYPE.
  virtual Result<uint8_t> ShowMessageBox(TextView title, TextView message, uint8_t type) = 0;

  // These take the POST services' arguments as they stand.
  virtual EFI_STATUS ShowInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event) = 0;
  virtual EFI_STATUS ShowMenu(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                              uint16_t item_count, uint16_t* selection) = 0;
  virtual EFI_STATUS ShowMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend,
                                      uint32_t style, uint8_t type, const EFI_STRING_ID* button_ids,
                                      uint16_t button_count, const KEY_SPEC* keys, uint16_t key_count,
                                      uint8_t* selection, KEY_SPEC* key_pressed) = 0;
  virtual EFI_STATUS ShowProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                                       const char16_t* legend, size_t percent, void** handle,
                                       KEY_SPEC* key_pressed) = 0;
  virtual EFI_STATUS ShowTextBox(EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields, size_t field_count,
                                 TEXT_BOX_VALIDATE validate) = 0;
  virtual EFI_STATUS InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) = 0;
  virtual EFI_STATUS AdvanceProgressBar() = 0;
};

}  // namespace vantrel::engine
