#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"

struct EFI_IMAGE_INPUT {
  uint32_t Flags;
  uint16_t Width;
  uint16_t Height;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
};
static_assert(sizeof(EFI_IMAGE_INPUT) == 16);

// Where text or an image is drawn. When the firmware makes one, it and its bitmap are two pool buffers.
struct EFI_IMAGE_OUTPUT {
  uint16_t Width;
  uint16_t Height;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;  // The graphics output instead, when drawing straight to the screen.
};
static_assert(sizeof(EFI_IMAGE_OUTPUT) == 16);

struct EFI_HII_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("31a6406a-6bdf-4e46-b2a2-ebaa89c40920");

  void* NewImage;
  EFI_STATUS(EFIAPI* GetImage)
  (EFI_HII_IMAGE_PROTOCOL* self, EFI_HII_HANDLE handle, EFI_IMAGE_ID id, EFI_IMAGE_INPUT* image);
  void* SetImage;
  void* DrawImage;
  void* DrawImageId;
};
static_assert(sizeof(EFI_HII_IMAGE_PROTOCOL) == 40);
