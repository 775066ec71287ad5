// The board's keyboard service. It stands on the console-input handle.
#pragma once

#include "platform/uefi/text_input.h"

// Values of KEY_CODE_DATA::EfiKey.
inline constexpr uint32_t EfiKeyCapsLock = 31;
inline constexpr uint32_t EfiKeyNLck = 85;
inline constexpr uint32_t EfiKeySLck = 103;

// Its first twelve bytes are an EFI_KEY_DATA.
struct KEY_CODE_DATA {
  uint16_t ScanCode;
  char16_t UnicodeChar;
  uint32_t KeyShiftState;
  uint8_t KeyToggleState;
  uint8_t Padding[3];
  // The key's place on the keyboard; 0 when it is not known.
  uint32_t EfiKey;
  uint8_t Reserved[4];
};
static_assert(sizeof(KEY_CODE_DATA) == 20 && offsetof(KEY_CODE_DATA, KeyToggleState) == 8);

// A key that somebody waits for. Where both bits of a modifier are set, either side will do.
struct KEY_SPEC {
  uint16_t ScanCode;
  char16_t UnicodeChar;
  uint32_t ShiftState;

  bool operator==(const KEY_SPEC&) const = default;
};
static_assert(sizeof(KEY_SPEC) == 8);

struct KEY_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("0ADFB62D-FF74-484C-8944-F85C4BEA87A8");

  EFI_STATUS(EFIAPI* Reset)(KEY_CODE_PROTOCOL* self, bool extended);
  EFI_STATUS(EFIAPI* ReadKey)(KEY_CODE_PROTOCOL* self, KEY_CODE_DATA* key);
  EFI_EVENT WaitForKey;
};
static_assert(sizeof(KEY_CODE_PROTOCOL) == 24);
