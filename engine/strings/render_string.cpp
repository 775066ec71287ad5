#include "engine/strings/render_string.h"

#include "engine/strings/font_image.h"
#include "platform/pool.h"

namespace vantrel::engine {
namespace {

// Returns the extent of the first row.
Result<EFI_HII_ROW_INFO> Draw(EFI_HII_FONT_PROTOCOL& font, const Text& text, const EFI_FONT_DISPLAY_INFO& display,
                              EFI_IMAGE_OUTPUT** image) {
  EFI_HII_ROW_INFO* rows = nullptr;
  size_t row_count = 0;
  RETURN_IF_ERROR(font.StringToImage(&font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &display, image, 0, 0, &rows,
                                     &row_count, nullptr));
  const PoolPtr<EFI_HII_ROW_INFO> owned_rows(rows);
  return rows && row_count > 0 ? *rows : EFI_HII_ROW_INFO{};
}

}  // namespace

Result<RenderedString> RenderHiiString(HiiProtocols& protocols, const Text& text,
                                       EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                       EFI_GRAPHICS_OUTPUT_BLT_PIXEL background) {
  RETURN_IF_ERROR(protocols.LocateHiiProtocols());
  const EFI_FONT_DISPLAY_INFO display{.ForegroundColor = foreground, .BackgroundColor = background};

  // The font has no way to measure but to draw, which it does into a screen-sized image of its own.
  const auto row = Draw(protocols.font(), text, display, FontImage().out());
  if (!row) return row.status();
  EFI_IMAGE_OUTPUT image{static_cast<uint16_t>(row->LineWidth), static_cast<uint16_t>(row->LineHeight)};
  if (image.Width == 0 || image.Height == 0) return RenderedString{};

  RenderedString rendered{image.Width, image.Height};
  RETURN_IF_ERROR(rendered.bitmap.Resize(rendered.width * rendered.height * sizeof(*image.Bitmap)));
  image.Bitmap = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(rendered.bitmap.data());
  EFI_IMAGE_OUTPUT* target = &image;
  RETURN_IF_ERROR(Draw(protocols.font(), text, display, &target).status());
  return rendered;
}

}  // namespace vantrel::engine
