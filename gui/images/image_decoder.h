#pragma once

#include "platform/bytes.h"
#include "platform/graphics/bitmap.h"

namespace vantrel::gui {

// Turns a picture file into a premultiplied bitmap. The file may come from anywhere.
using ImageDecoder = Result<Bitmap> (*)(Bytes file);

// By the first bytes: PNG, JPEG, or else BMP, whose decoder refuses what is none of the three.
ImageDecoder CreateImageDecoder(Bytes file);

inline Result<Bitmap> DecodeImage(Bytes file) { return CreateImageDecoder(file)(file); }

}  // namespace vantrel::gui
