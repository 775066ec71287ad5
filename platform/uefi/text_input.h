#pragma once

#include "platform/uefi/base.h"

// Scan codes: the keys that have no character.
inline constexpr uint16_t SCAN_NULL = 0x00;
inline constexpr uint16_t SCAN_UP = 0x01;
inline constexpr uint16_t SCAN_DOWN = 0x02;
inline constexpr uint16_t SCAN_RIGHT = 0x03;
inline constexpr uint16_t SCAN_LEFT = 0x04;
inline constexpr uint16_t SCAN_HOME = 0x05;
inline constexpr uint16_t SCAN_END = 0x06;
inline constexpr uint16_t SCAN_INSERT = 0x07;
inline constexpr uint16_t SCAN_DELETE = 0x08;
inline constexpr uint16_t SCAN_PAGE_UP = 0x09;
inline constexpr uint16_t SCAN_PAGE_DOWN = 0x0A;
inline constexpr uint16_t SCAN_F1 = 0x0B;
inline constexpr uint16_t SCAN_F2 = 0x0C;
inline constexpr uint16_t SCAN_F3 = 0x0D;
inline constexpr uint16_t SCAN_F4 = 0x0E;
inline constexpr uint16_t SCAN_F5 = 0x0F;
inline constexpr uint16_t SCAN_F6 = 0x10;
inline constexpr uint16_t SCAN_F7 = 0x11;
inline constexpr uint16_t SCAN_F8 = 0x12;
inline constexpr uint16_t SCAN_F9 = 0x13;
inline constexpr uint16_t SCAN_F10 = 0x14;
inline constexpr uint16_t SCAN_F11 = 0x15;
inline constexpr uint16_t SCAN_F12 = 0x16;
inline constexpr uint16_t SCAN_ESC = 0x17;

inline constexpr char16_t CHAR_NULL = 0x00;
inline constexpr char16_t CHAR_BACKSPACE = 0x08;
inline constexpr char16_t CHAR_TAB = 0x09;
inline constexpr char16_t CHAR_LINEFEED = 0x0A;
inline constexpr char16_t CHAR_CARRIAGE_RETURN = 0x0D;

// Bits of EFI_KEY_STATE::KeyShiftState.
inline constexpr uint32_t EFI_SHIFT_STATE_VALID = 0x80000000;
inline constexpr uint32_t EFI_RIGHT_SHIFT_PRESSED = 0x001;
inline constexpr uint32_t EFI_LEFT_SHIFT_PRESSED = 0x002;
inline constexpr uint32_t EFI_RIGHT_CONTROL_PRESSED = 0x004;
inline constexpr uint32_t EFI_LEFT_CONTROL_PRESSED = 0x008;
inline constexpr uint32_t EFI_RIGHT_ALT_PRESSED = 0x010;
inline constexpr uint32_t EFI_LEFT_ALT_PRESSED = 0x020;
inline constexpr uint32_t EFI_RIGHT_LOGO_PRESSED = 0x040;
inline constexpr uint32_t EFI_LEFT_LOGO_PRESSED = 0x080;
inline constexpr uint32_t EFI_MENU_KEY_PRESSED = 0x100;
inline constexpr uint32_t EFI_SYS_REQ_PRESSED = 0x200;

// Bits of EFI_KEY_STATE::KeyToggleState.
inline constexpr uint8_t EFI_TOGGLE_STATE_VALID = 0x80;
inline constexpr uint8_t EFI_KEY_STATE_EXPOSED = 0x40;
inline constexpr uint8_t EFI_SCROLL_LOCK_ACTIVE = 0x01;
inline constexpr uint8_t EFI_NUM_LOCK_ACTIVE = 0x02;
inline constexpr uint8_t EFI_CAPS_LOCK_ACTIVE = 0x04;

struct EFI_INPUT_KEY {
  uint16_t ScanCode;
  char16_t UnicodeChar;

  bool operator==(const EFI_INPUT_KEY&) const = default;
};
static_assert(sizeof(EFI_INPUT_KEY) == 4);

struct EFI_KEY_STATE {
  uint32_t KeyShiftState;
  uint8_t KeyToggleState;
};

struct EFI_KEY_DATA {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
};
static_assert(sizeof(EFI_KEY_DATA) == 12 && offsetof(EFI_KEY_DATA, KeyState) == 4);

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("387477c1-69c7-11d2-8e39-00a0c969723b");

  EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, bool extended);
  EFI_STATUS(EFIAPI* ReadKeyStroke)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, EFI_INPUT_KEY* key);
  EFI_EVENT WaitForKey;
};
static_assert(sizeof(EFI_SIMPLE_TEXT_INPUT_PROTOCOL) == 24);

using EFI_KEY_NOTIFY_FUNCTION = EFI_STATUS(EFIAPI*)(EFI_KEY_DATA* key);

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("dd9e7534-7762-4698-8c14-f58517a625aa");
  using Self = EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL;

  EFI_STATUS(EFIAPI* Reset)(Self* self, bool extended);
  EFI_STATUS(EFIAPI* ReadKeyStrokeEx)(Self* self, EFI_KEY_DATA* key);
  EFI_EVENT WaitForKeyEx;
  EFI_STATUS(EFIAPI* SetState)(Self* self, uint8_t* toggle_state);
  EFI_STATUS(EFIAPI* RegisterKeyNotify)(Self* self, EFI_KEY_DATA* key, EFI_KEY_NOTIFY_FUNCTION notify, void** handle);
  EFI_STATUS(EFIAPI* UnregisterKeyNotify)(Self* self, void* handle);
};
static_assert(sizeof(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL) == 48);
