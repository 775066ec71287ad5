#pragma once

#include "platform/uefi/base.h"

// What the pointer did last. A button's code stays for as long as it is held; any other code means no button.
enum class PointerCode : uint32_t {
  kNone = 0,
  kRightButton = 1,
  kThirdButton = 4,
  kLeftButton = 6,
  kWheelUp = 7,
  kWheelDown = 10,
};

// The board's mouse.
struct POINTER_INPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("C7A7030C-C3D8-45EE-BED9-5D9E76762953");
  static constexpr uint32_t kNormalMode = 3;
  static constexpr uint32_t kProgressStyle = 0;
  static constexpr uint32_t kNormalStyle = 2;
  using Self = POINTER_INPUT_PROTOCOL;

  uint8_t Revision;
  // Takes the next reading, which GetPosition and GetEvent then report.
  EFI_STATUS(EFIAPI* Poll)(Self* self);
  EFI_STATUS(EFIAPI* SetRange)(Self* self, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom);
  EFI_STATUS(EFIAPI* Start)(Self* self);
  EFI_STATUS(EFIAPI* Suspend)(Self* self);
  void* Reserved5;
  EFI_STATUS(EFIAPI* GetPosition)(Self* self, uint32_t* x, uint32_t* y, uint32_t* z);
  void* Reserved7;
  EFI_STATUS(EFIAPI* SetMode)(Self* self, uint32_t mode);
  EFI_STATUS(EFIAPI* GetEvent)(Self* self, PointerCode* code);
  void* Reserved10[2];
  EFI_STATUS(EFIAPI* Stop)(Self* self);
  void* Reserved13[3];
  EFI_STATUS(EFIAPI* SetPointerStyle)(Self* self, uint32_t style);
  void* Reserved17[2];
  // Not zero while the user is at work with the pointer; timed refreshes wait meanwhile.
  uint8_t(EFIAPI* IsBusy)(Self* self);
  // Once in each pass of the main loop.
  EFI_STATUS(EFIAPI* Serve)(Self* self);
};
static_assert(offsetof(POINTER_INPUT_PROTOCOL, GetPosition) == 6 * sizeof(void*));
static_assert(offsetof(POINTER_INPUT_PROTOCOL, Stop) == 12 * sizeof(void*));
static_assert(offsetof(POINTER_INPUT_PROTOCOL, SetPointerStyle) == 16 * sizeof(void*));
static_assert(sizeof(POINTER_INPUT_PROTOCOL) == 21 * sizeof(void*));
