#include "platform/graphics/bmp_encoder.h"

namespace vantrel {
namespace {

size_t RowSize(int width, BmpDepth depth) { return AlignUp(width * static_cast<size_t>(depth), sizeof(uint32_t)); }

}  // namespace

size_t EncodedBmpSize(Size size, BmpDepth depth) {
  return sizeof(BMP_IMAGE_HEADER) + RowSize(size.width, depth) * size.height;
}

void EncodeBmp(const Bitmap& picture, MutableBytes file, BmpDepth depth) {
  const size_t file_size = EncodedBmpSize(picture.GetSize(), depth);
  const BMP_IMAGE_HEADER header = {
      .Signature = BMP_IMAGE_HEADER::kSignature,
      .FileSize = static_cast<uint32_t>(file_size),
      .ImageOffset = sizeof(header),
      .InfoSize = sizeof(header) - offsetof(BMP_IMAGE_HEADER, InfoSize),
      .Width = static_cast<uint32_t>(picture.Width()),
      .Height = static_cast<uint32_t>(picture.Height()),
      .Planes = 1,
      .BitsPerPixel = static_cast<uint16_t>(static_cast<int>(depth) * 8),
      .ImageSize = static_cast<uint32_t>(file_size - sizeof(header)),
  };
  CopyBytes(file, BytesOf(header));

  // The file begins with the bottom row.
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* out = &file[file_size - (y + 1) * RowSize(picture.Width(), depth)];
    for (const Pixel pixel : picture.Row(y)) {
      const Color color{pixel};
      *out++ = color.Blue();
      *out++ = color.Green();
      *out++ = color.Red();
      if (depth == BmpDepth::k32Bits) *out++ = color.Alpha();
    }
  }
}

}  // namespace vantrel
