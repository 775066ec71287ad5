#pragma once

#include "platform/key_action.h"
#include "platform/protocols/key_code.h"

namespace vantrel::gui {

// A key as a view gets it: what it stands for, and what was pressed. A key that a view makes up, such as Up for a
// step of the wheel, has only its action.
struct KeyEvent {
  // NOLINTNEXTLINE(google-explicit-constructor): a made-up key is written as its action.
  KeyEvent(KeyAction key_action = KeyAction::kNone) : action(key_action) {}
  KeyEvent(KeyAction key_action, const KEY_CODE_DATA& pressed)
      : action(key_action),
        scan(pressed.ScanCode),
        character(pressed.UnicodeChar),
        shift_state(pressed.KeyShiftState),
        toggle_state(pressed.KeyToggleState) {}

  // As the console gives it.
  KEY_CODE_DATA code() const {
    return {.ScanCode = scan, .UnicodeChar = character, .KeyShiftState = shift_state, .KeyToggleState = toggle_state};
  }
  // A printable character, and no key of its own.
  bool IsTyped() const { return scan == SCAN_NULL && character >= u' '; }

  KeyAction action;
  uint16_t scan = SCAN_NULL;
  char16_t character = 0;
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
};

}  // namespace vantrel::gui
