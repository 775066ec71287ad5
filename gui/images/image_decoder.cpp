/*
 * Picks a decoder by a picture file's first bytes. The PNG path is adapted here, because its
 * pixels have to be copied into a bitmap and premultiplied.
 */
#include "gui/images/image_decoder.h"

#include <algorithm>

#include "platform/adapters/png_decoder.h"
#include "textui/image/bmp_decoder.h"
#include "textui/image/jpeg_decoder.h"

namespace vantrel::gui {
namespace {

Result<Bitmap> DecodePngBitmap(Bytes file) {
  const auto png = DecodePng(file);
  if (!png) return png.status();
  auto bitmap = Bitmap::Create({static_cast<int>(png->width), static_cast<int>(png->height)});
  if (!bitmap) return bitmap;
  const auto pixels = bitmap->Samples();
  CopyBytes(MutableBytesAt(pixels.data(), pixels.size_bytes()), png->pixels);
  // Works in place on the copied pixels, so it has to follow the copy and come before the opacity
  // is detected.
  std::ranges::transform(pixels, pixels.begin(), [](uint32_t argb) { return Color{argb}.Premultiplied(); });
  bitmap->DetectOpacity();
  return bitmap;
}

}  // namespace

ImageDecoder CreateImageDecoder(Bytes file) {
  if (LooksLikePng(file)) return DecodePngBitmap;
  return textui::LooksLikeJpeg(file) ? textui::DecodeJfif : textui::DecodeBmp;
}

}  // namespace vantrel::gui
