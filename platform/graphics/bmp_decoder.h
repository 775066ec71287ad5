#pragma once

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Whether `file` starts with "BM".
bool LooksLikeBmp(Bytes file);

// Decodes 1, 4, 8, 16, 24 and 32 bits a pixel, RLE4, RLE8 and bit fields, in either row order, into an opaque bitmap.
// EFI_UNSUPPORTED for anything else and for a damaged or truncated file; EFI_OUT_OF_RESOURCES for a picture too large.
Result<Bitmap> DecodeBmp(Bytes file);

// The same for a POST logo, which is never compressed and never has 16 bits a pixel.
Result<Bitmap> ConvertBmpToBlt(Bytes file);

}  // namespace vantrel
