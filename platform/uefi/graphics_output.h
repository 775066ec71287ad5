#pragma once

#include "platform/uefi/base.h"

struct EFI_GRAPHICS_OUTPUT_BLT_PIXEL {
  uint8_t Blue;
  uint8_t Green;
  uint8_t Red;
  uint8_t Reserved;

  bool operator==(const EFI_GRAPHICS_OUTPUT_BLT_PIXEL&) const = default;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL) == 4);

enum EFI_GRAPHICS_OUTPUT_BLT_OPERATION : uint32_t {
  EfiBltVideoFill,
  EfiBltVideoToBltBuffer,
  EfiBltBufferToVideo,
  EfiBltVideoToVideo,
};

enum EFI_GRAPHICS_PIXEL_FORMAT : uint32_t {
  PixelRedGreenBlueReserved8BitPerColor,
  PixelBlueGreenRedReserved8BitPerColor,
  PixelBitMask,
  PixelBltOnly,
};

struct EFI_PIXEL_BITMASK {
  uint32_t RedMask;
  uint32_t GreenMask;
  uint32_t BlueMask;
  uint32_t ReservedMask;
};

struct EFI_GRAPHICS_OUTPUT_MODE_INFORMATION {
  uint32_t Version;
  uint32_t HorizontalResolution;
  uint32_t VerticalResolution;
  EFI_GRAPHICS_PIXEL_FORMAT PixelFormat;
  EFI_PIXEL_BITMASK PixelInformation;
  uint32_t PixelsPerScanLine;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION) == 36);

struct EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE {
  uint32_t MaxMode;
  uint32_t Mode;
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* Info;
  size_t SizeOfInfo;
  uint64_t FrameBufferBase;
  size_t FrameBufferSize;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE) == 40);

struct EFI_GRAPHICS_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("9042a9de-23dc-4a38-96fb-7aded080516a");
  using Self = EFI_GRAPHICS_OUTPUT_PROTOCOL;

  // The caller frees `*info`.
  EFI_STATUS(EFIAPI* QueryMode)(Self* self, uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info);
  EFI_STATUS(EFIAPI* SetMode)(Self* self, uint32_t mode);
  // `delta` is the bytes in a row of `buffer`; 0 stands for `width` pixels.
  EFI_STATUS(EFIAPI* Blt)
  (Self* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
   size_t source_y, size_t destination_x, size_t destination_y, size_t width, size_t height, size_t delta);
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE* Mode;
};
static_assert(sizeof(EFI_GRAPHICS_OUTPUT_PROTOCOL) == 32);
