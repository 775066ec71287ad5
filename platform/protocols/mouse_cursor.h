#pragma once

#include "platform/protocols/pointer_input.h"
#include "platform/uefi/graphics_output.h"

enum class KeyboardLayout : uint32_t { kDefault = 0, kNumeric = 1, kFull = 3 };

// A window that the board shows over the screen and that reads the pointer itself: the on-screen keyboard.
struct MOUSE_CURSOR_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3");
  using Self = MOUSE_CURSOR_PROTOCOL;

  EFI_STATUS(EFIAPI* Start)(Self* self);
  void* Reserved1[2];
  EFI_STATUS(EFIAPI* Show)(Self* self);
  EFI_STATUS(EFIAPI* Hide)(Self* self);
  void* Reserved5[2];
  EFI_STATUS(EFIAPI* SetLayout)(Self* self, KeyboardLayout layout);
  EFI_STATUS(EFIAPI* GetSize)(Self* self, uint32_t* width, uint32_t* height);
  // The window's top left corner, y first. `index` is 0.
  EFI_STATUS(EFIAPI* SetPosition)(Self* self, uint32_t index, uint32_t y, uint32_t x);
  EFI_STATUS(EFIAPI* GetPosition)(Self* self, uint32_t index, uint32_t* y, uint32_t* x);
  // The pointer that the window is to read; null while the pointer is elsewhere.
  EFI_STATUS(EFIAPI* SetPointer)(Self* self, POINTER_INPUT_PROTOCOL* pointer);
  uint8_t Enabled;  // The window is shown.
  EFI_STATUS(EFIAPI* Close)(Self* self);
  // Where the window draws itself. There, a Blt to video without a buffer takes the window off the screen.
  EFI_STATUS(EFIAPI* SetOutput)(Self* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, uint32_t redirected);
  void* Reserved15;
  // Fills the caller's buffer, which has room for width x height pixels.
  EFI_STATUS(EFIAPI* GetPicture)(Self* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** pixels);
};
static_assert(offsetof(MOUSE_CURSOR_PROTOCOL, GetSize) == 8 * sizeof(void*));
static_assert(offsetof(MOUSE_CURSOR_PROTOCOL, Enabled) == 12 * sizeof(void*));
static_assert(sizeof(MOUSE_CURSOR_PROTOCOL) == 17 * sizeof(void*));
