#include "platform/graphics/bitmap.h"

#include <algorithm>

namespace vantrel {

Result<Bitmap> Bitmap::Create(Size size) {
  Bitmap bitmap;
  RETURN_IF_ERROR(bitmap.Allocate(size));
  return bitmap;
}

Result<Bitmap> Bitmap::CreateUncleared(Size size) {
  Bitmap bitmap;
  RETURN_IF_ERROR(bitmap.Allocate(size, /*cleared=*/false));
  return bitmap;
}

void Bitmap::DetectOpacity() {
  opaque_ = std::ranges::all_of(Samples(), [](Pixel pixel) { return AlphaOf(pixel) == kOpaque; });
}

}  // namespace vantrel
