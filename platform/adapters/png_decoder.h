#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/buffer.h"
#include "platform/bytes.h"
#include "platform/result.h"

namespace vantrel {

// The order of the four bytes of each decoded pixel.
enum class PngOrder : uint8_t { kBgra, kRgba };

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  Buffer pixels;  // Rows from the top, without padding; four bytes a pixel in the order asked for, not premultiplied.
};

inline constexpr uint32_t kMaxPngSide = 8192;
inline constexpr size_t kMaxPngPixels = size_t{4096} * 4096;

// Whether `file` starts with the first four bytes of the PNG signature.
bool LooksLikePng(Bytes file);

// Decodes any colour type and depth, interlaced or not. Fails with EFI_VOLUME_CORRUPTED, or with EFI_OUT_OF_RESOURCES,
// which includes a picture over kMaxPngSide or `max_pixels`.
Result<PngImage> DecodePng(Bytes file, size_t max_pixels = kMaxPngPixels, PngOrder order = PngOrder::kBgra);

}  // namespace vantrel
