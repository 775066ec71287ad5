#include "platform/graphics/image_decoder.h"

#include <cstring>

#include "platform/adapters/png_decoder.h"
#include "platform/bytes.h"
#include "platform/graphics/bmp_decoder.h"
#include "platform/graphics/jpeg_decoder.h"

namespace vantrel {
namespace {

Result<Bitmap> DecodePngToBitmap(Bytes file) {
  // Red first, as the file has it: the pixels are turned round here on the way into the bitmap, in the one pass that
  // premultiplies them, in place of a pass of the decoder's own.
  const auto png = DecodePng(file, kMaxPngPixels, PngOrder::kRgba);
  if (!png) return png.status();
  auto bitmap = Bitmap::CreateUncleared({static_cast<int>(png->width), static_cast<int>(png->height)});
  if (!bitmap) return bitmap;
  // Read as a little-endian word, a pixel is 0xAABBGGRR; the bitmap holds 0xAARRGGBB. Most pixels of a picture are
  // opaque or clear, which premultiplying leaves as they are or makes 0, so only the others are worked out.
  constexpr uint32_t kAlphaAndGreen = 0xFF00FF00;
  constexpr uint32_t kByte = 0xFF;
  const uint8_t* from = png->pixels.data();
  for (Pixel& pixel : bitmap->Samples()) {
    uint32_t abgr = 0;
    std::memcpy(&abgr, from, sizeof(abgr));
    from += sizeof(abgr);
    const Pixel argb = (abgr & kAlphaAndGreen) | (abgr & kByte) << 16 | (abgr >> 16 & kByte);
    const uint8_t alpha = AlphaOf(argb);
    pixel = alpha == kOpaque ? argb : alpha == 0 ? 0 : Color{argb}.Premultiplied();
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
