#include "platform/graphics/image_decoder.h"

#include "platform/adapters/png_decoder.h"
#include "platform/bytes.h"
#include "platform/graphics/bmp_decoder.h"
#include "platform/graphics/jpeg_decoder.h"

namespace vantrel {
namespace {

Result<Bitmap> DecodePngToBitmap(Bytes file) {
  const auto png = DecodePng(file);
  if (!png) return png.status();
  auto bitmap = Bitmap::CreateUncleared({static_cast<int>(png->width), static_cast<int>(png->height)});
  if (!bitmap) return bitmap;
  // The decoder gives 0xAARRGGBB words in the processor's order, as the bitmap holds them. Most pixels of a picture are
  // opaque or clear, which premultiplying leaves as they are or makes 0, so only the others are worked out.
  const std::span<Pixel> samples = bitmap->Samples();
  CopyBytes(MutableBytesAt(samples.data(), samples.size_bytes()), png->pixels.bytes());
  for (Pixel& pixel : samples) {
    const uint8_t alpha = AlphaOf(pixel);
    if (alpha == kOpaque) continue;
    pixel = alpha == 0 ? 0 : Color{pixel}.Premultiplied();
  }
  bitmap->DetectOpacity();
  return bitmap;
}

}  // namespace

Result<Bitmap> DecodeImage(Bytes file) {
  if (LooksLikePng(file)) return DecodePngToBitmap(file);
  return LooksLikeJpeg(file) ? DecodeJfif(file) : DecodeBmp(file);
}

Result<Bitmap> DecodeLogo(Bytes file) { return LooksLikeJpeg(file) ? DecodeJpegToBlt(file) : ConvertBmpToBlt(file); }

}  // namespace vantrel
