#pragma once

#include <memory>
#include <vector>

#include "textui/controls/popup_control.h"
#include "textui/controls/popup_stack.h"

namespace vantrel::textui {

// A message popup that stays on the screen for as long as it lives, and takes no keys.
struct Notice {
  Notice(TextUi& ui, const MessagePopup& content);

  PopupControl popup;
  OpenPopup open;
};

// The popups that outlast the call that opens them: the information box and the progress popups.
class Notices {
 public:
  explicit Notices(TextUi& ui) : ui_(ui) {}

  // Replaces the timed box that is open. With 0 seconds the box stays until something is drawn over it; otherwise
  // `event` gets the timer, which closes itself, and which the caller may signal to close the box early.
  EFI_STATUS TextInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* event);

  // An update also hands over a key, when one is waiting.
  EFI_STATUS TextProgressPopup(ProgressAction action, const char16_t* title, const char16_t* message,
                               const char16_t* legend, size_t percent, void** handle, KEY_SPEC* key_pressed);

 private:
  static void EFIAPI OnInfoBoxTimeout(EFI_EVENT timer, void* self);
  EFI_STATUS StartInfoTimer(size_t seconds);
  EFI_STATUS UpdateProgress(const void* handle, const char16_t* message, size_t percent, KEY_SPEC* key_pressed);

  TextUi& ui_;
  std::unique_ptr<Notice> info_box_;
  // Not an Event: its caller has it too, and may have closed it. So nobody but its own notification touches it.
  EFI_EVENT info_timer_ = nullptr;
  std::vector<std::unique_ptr<Notice>> progress_;
};

}  // namespace vantrel::textui
