// Writes BMP files.
#pragma once

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

struct [[gnu::packed]] BMP_IMAGE_HEADER {
  static constexpr uint16_t kSignature = 0x4D42;  // "BM"

  uint16_t Signature;
  uint32_t FileSize;
  uint32_t Reserved;
  uint32_t ImageOffset;
  uint32_t InfoSize;
  uint32_t Width;
  uint32_t Height;
  uint16_t Planes;
  uint16_t BitsPerPixel;
  uint32_t Compression;
  uint32_t ImageSize;
  uint32_t ResolutionAndColors[4];
};
static_assert(sizeof(BMP_IMAGE_HEADER) == 54 && offsetof(BMP_IMAGE_HEADER, ImageSize) == 34);

// The values are the bytes of a pixel.
enum class BmpDepth : uint8_t { k24Bits = 3, k32Bits = 4 };

size_t EncodedBmpSize(Size size, BmpDepth depth = BmpDepth::k24Bits);

// `file` is zeroed and holds at least EncodedBmpSize bytes.
void EncodeBmp(const Bitmap& picture, MutableBytes file, BmpDepth depth = BmpDepth::k24Bits);

}  // namespace vantrel
