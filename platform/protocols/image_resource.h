#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID GUI_IMAGE_SET_GUID = MakeGuid("CC5840D2-D8EA-459E-BAF4-349AC710EBBE");

// The board's picture files, by image set and id. The bytes stay the board's, and are valid while their set is open.
struct IMAGE_RESOURCE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("DE97C321-8C29-4AA7-8543-18F4C3949A18");
  static constexpr uint32_t kAnimationKind = 28;

  void* Reserved[16];
  EFI_STATUS(EFIAPI* OpenImageSet)(const EFI_GUID* set);
  EFI_STATUS(EFIAPI* GetImage)(const EFI_GUID* set, uint16_t id, const uint8_t** bytes, size_t* size);
  EFI_STATUS(EFIAPI* CloseImageSet)(const EFI_GUID* set);
  EFI_STATUS(EFIAPI* GetImageEx)
  (const EFI_GUID* set, uint16_t id, uint32_t kind, uint32_t index, const uint8_t** bytes, size_t* size);
};
static_assert(sizeof(IMAGE_RESOURCE_PROTOCOL) == 20 * sizeof(void*));
