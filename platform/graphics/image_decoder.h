#pragma once

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// A picture of the graphical setup: PNG, BMP or JPEG, told apart by the first bytes. The pixels are premultiplied.
Result<Bitmap> DecodeImage(Bytes file);

// A picture of the POST screen: an uncompressed BMP or a JPEG. EFI_UNSUPPORTED for anything else.
Result<Bitmap> DecodeLogo(Bytes file);

}  // namespace vantrel
