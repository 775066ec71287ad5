// Decides whether the text console may draw on the screen.
#pragma once

#include "platform/uefi/base.h"

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : uint32_t { EfiConsoleControlScreenText, EfiConsoleControlScreenGraphics };

struct EFI_CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("F42F7782-012E-4C12-9956-49F94304F721");
  using Self = EFI_CONSOLE_CONTROL_PROTOCOL;

  // Each of the three may be null.
  EFI_STATUS(EFIAPI* GetMode)(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, bool* has_graphics, bool* locked);
  EFI_STATUS(EFIAPI* SetMode)(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE mode);
  // No key gets through until the password has been typed.
  EFI_STATUS(EFIAPI* LockStdIn)(Self* self, const char16_t* password);
};
static_assert(sizeof(EFI_CONSOLE_CONTROL_PROTOCOL) == 24);
