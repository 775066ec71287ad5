#include "platform/graphics/image_decoder.h"

#include "platform/adapters/png_decoder.h"
#include "platform/byte_reader.h"
#include "platform/graphics/bmp_decoder.h"
#include "platform/graphics/jpeg_decoder.h"

namespace vantrel {
namespace {

Result<Bitmap> DecodePngToBitmap(Bytes file) {
  const auto png = DecodePng(file);
  if (!png) return png.status();
  auto bitmap = Bitmap::Create({static_cast<int>(png->width), static_cast<int>(png->height)});
  if (!bitmap) return bitmap;
  ByteReader in(png->pixels.bytes());
  for (Pixel& pixel : bitmap->Samples()) pixel = Color{in.U32()}.Premultiplied();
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
