#pragma once

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Whether `file` starts with the start-of-image marker and a further marker.
bool LooksLikeJpeg(Bytes file);

// Decodes a baseline JPEG of three components, sampled 4:4:4 or 4:2:0, into an opaque bitmap. EFI_UNSUPPORTED for any
// other kind and for a damaged or truncated file; EFI_OUT_OF_RESOURCES for a picture too large.
Result<Bitmap> DecodeJpegToBlt(Bytes file);

// The same for the graphical setup, which takes only complete JFIF files without restart intervals.
Result<Bitmap> DecodeJfif(Bytes file);

}  // namespace vantrel
