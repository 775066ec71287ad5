#pragma once

#include "platform/uefi/base.h"

// Text colours. The first eight can also be backgrounds.
inline constexpr uint8_t EFI_BLACK = 0x0;
inline constexpr uint8_t EFI_BLUE = 0x1;
inline constexpr uint8_t EFI_GREEN = 0x2;
inline constexpr uint8_t EFI_CYAN = 0x3;
inline constexpr uint8_t EFI_RED = 0x4;
inline constexpr uint8_t EFI_MAGENTA = 0x5;
inline constexpr uint8_t EFI_BROWN = 0x6;
inline constexpr uint8_t EFI_LIGHTGRAY = 0x7;
inline constexpr uint8_t EFI_DARKGRAY = 0x8;
inline constexpr uint8_t EFI_LIGHTBLUE = 0x9;
inline constexpr uint8_t EFI_LIGHTGREEN = 0xA;
inline constexpr uint8_t EFI_LIGHTCYAN = 0xB;
inline constexpr uint8_t EFI_LIGHTRED = 0xC;
inline constexpr uint8_t EFI_LIGHTMAGENTA = 0xD;
inline constexpr uint8_t EFI_YELLOW = 0xE;
inline constexpr uint8_t EFI_WHITE = 0xF;

constexpr uint8_t TextAttribute(uint8_t foreground, uint8_t background) {
  return static_cast<uint8_t>(foreground | background << 4);
}

struct SIMPLE_TEXT_OUTPUT_MODE {
  int32_t MaxMode;
  int32_t Mode;
  int32_t Attribute;
  int32_t CursorColumn;
  int32_t CursorRow;
  bool CursorVisible;
};
static_assert(sizeof(SIMPLE_TEXT_OUTPUT_MODE) == 24);

struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("387477c2-69c7-11d2-8e39-00a0c969723b");
  using Self = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL;

  EFI_STATUS(EFIAPI* Reset)(Self* self, bool extended);
  EFI_STATUS(EFIAPI* OutputString)(Self* self, const char16_t* text);
  EFI_STATUS(EFIAPI* TestString)(Self* self, const char16_t* text);
  EFI_STATUS(EFIAPI* QueryMode)(Self* self, size_t mode, size_t* columns, size_t* rows);
  EFI_STATUS(EFIAPI* SetMode)(Self* self, size_t mode);
  EFI_STATUS(EFIAPI* SetAttribute)(Self* self, size_t attribute);
  EFI_STATUS(EFIAPI* ClearScreen)(Self* self);
  EFI_STATUS(EFIAPI* SetCursorPosition)(Self* self, size_t column, size_t row);
  EFI_STATUS(EFIAPI* EnableCursor)(Self* self, bool visible);
  SIMPLE_TEXT_OUTPUT_MODE* Mode;
};
static_assert(sizeof(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL) == 80);
