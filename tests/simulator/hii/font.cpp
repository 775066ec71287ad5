/*
 * Lays text out in fixed-size cells and paints it as blocks into images, for the protocol calls
 * StringToImage and GetGlyph. BreakIntoRows decides which characters share a row, DrawGlyph paints
 * one cell, and both take their widths from GlyphWidth, so layout and drawing agree. Images and
 * row tables that are made here are copied into pool memory and handed to the caller. Statuses set
 * through FailGlyph affect GetGlyph alone.
 */
#include "tests/simulator/hii/font.h"

#include <vector>

#include "platform/pool.h"

namespace vantrel::sim {
namespace {

// The size of the image that StringToImage makes for a caller who brings none.
constexpr uint16_t kDefaultImageWidth = 800;
constexpr uint16_t kDefaultImageHeight = 600;
// Used when the caller brings no display info: grey on black, since the background is left zero.
constexpr EFI_FONT_DISPLAY_INFO kSystemDisplay{.ForegroundColor = {0x98, 0x98, 0x98, 0}};

uint16_t GlyphWidth(char16_t c) {
  const bool wide = (c >= 0x2E80 && c <= 0xD7A3) || (c >= 0xFF01 && c <= 0xFF60);
  return wide ? 2 * EFI_GLYPH_WIDTH : EFI_GLYPH_WIDTH;
}

template <typename T>
T* HandOver(const std::vector<T>& items) {
  return static_cast<T*>(CopyToPool(ElementBytes(items)));
}

// Widening to size_t matters: two large 16-bit sides would be multiplied as int and could
// overflow. The pixels start out zeroed. Null means that pool memory ran out.
EFI_IMAGE_OUTPUT* NewImage(uint16_t width, uint16_t height) {
  const std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels(size_t{width} * height);
  const EFI_IMAGE_OUTPUT image{width, height, HandOver(pixels)};
  return image.Bitmap != nullptr ? HandOver(std::vector{image}) : nullptr;
}

// Cells that cross the right or bottom edge are clipped, so callers need not check the fit. A
// narrow cell of 8 by 19 gets ink in columns 1 to 6 and rows 1 to 17; a space is all background.
void DrawGlyph(char16_t c, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT& image, size_t left, size_t top) {
  const EFI_FONT_DISPLAY_INFO& colours = display != nullptr ? *display : kSystemDisplay;
  const size_t width = GlyphWidth(c);
  for (size_t y = 0; y < EFI_GLYPH_HEIGHT && top + y < image.Height; ++y) {
    for (size_t x = 0; x < width && left + x < image.Width; ++x) {
      const bool ink = c != u' ' && x > 0 && x + 1 < width && y > 0 && y + 1 < EFI_GLYPH_HEIGHT;
      image.Bitmap[(top + y) * image.Width + left + x] = ink ? colours.ForegroundColor : colours.BackgroundColor;
    }
  }
}

// Rows end at line breaks and, when they wrap, before the first glyph that does not fit.
std::vector<EFI_HII_ROW_INFO> BreakIntoRows(TextView text, uint32_t flags, size_t room) {
  // There is a row from the start, so empty text still gives one. EndIndex is the last glyph of
  // the row, not one past it; an empty row has equal indexes like a row of one glyph, and only its
  // LineWidth of 0 tells them apart.
  std::vector<EFI_HII_ROW_INFO> rows{{.LineHeight = EFI_GLYPH_HEIGHT}};
  const auto start_row = [&rows](size_t at) { rows.push_back({at, at, EFI_GLYPH_HEIGHT}); };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && !(flags & EFI_HII_IGNORE_LINE_BREAK)) start_row(i + 1);
    if (text[i] < u' ') continue;
    // With a room of 20, "abc" breaks before c, because 16 + 8 exceeds 20.
    if ((flags & EFI_HII_OUT_FLAG_WRAP) && rows.back().LineWidth + GlyphWidth(text[i]) > room) start_row(i);
    rows.back().EndIndex = i;
    rows.back().LineWidth += GlyphWidth(text[i]);
  }
  return rows;
}

}  // namespace

HiiFont::HiiFont() : Interface(this) {
  Serve<&HiiFont::OnStringToImage>(this, StringToImage, "StringToImage", TPL_NOTIFY);
  Serve<&HiiFont::OnGetGlyph>(this, GetGlyph, "GetGlyph", TPL_NOTIFY);
}

void HiiFont::FailGlyph(char16_t character, EFI_STATUS status) {
  const HostScope host;
  failures_[character] = status;
}

EFI_STATUS HiiFont::OnStringToImage(uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO* display,
                                    EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows,
                                    size_t* row_count, size_t* columns) {
  if (text == nullptr || image == nullptr) return EFI_INVALID_PARAMETER;
  if (flags & EFI_HII_DIRECT_TO_SCREEN) return EFI_UNSUPPORTED;
  if (*image == nullptr) *image = NewImage(kDefaultImageWidth, kDefaultImageHeight);
  if (*image == nullptr) return EFI_OUT_OF_RESOURCES;
  // Checked once an image exists, as the bounds are its own. The subtraction in the next step
  // relies on this not to wrap around.
  if (x >= (*image)->Width || y >= (*image)->Height) return EFI_INVALID_PARAMETER;

  const auto laid_out = BreakIntoRows(text, flags, (*image)->Width - x);
  for (const EFI_HII_ROW_INFO& row : laid_out) {
    // Counts drawn width rather than indexes, so an empty row draws nothing. The loop ends in time
    // only because it skips the same characters and adds the same widths as BreakIntoRows.
    for (size_t i = row.StartIndex, drawn = 0; drawn < row.LineWidth; ++i) {
      if (text[i] < u' ') continue;
      DrawGlyph(text[i], display, **image, x + drawn, y);
      drawn += GlyphWidth(text[i]);
    }
    y += row.LineHeight;
  }
  if (rows != nullptr) *rows = HandOver(laid_out);
  if (row_count != nullptr) *row_count = laid_out.size();
  return EFI_SUCCESS;
}

EFI_STATUS HiiFont::OnGetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image,
                               size_t* baseline) {
  if (image == nullptr || *image != nullptr) return EFI_INVALID_PARAMETER;
  EFI_STATUS status = character < u' ' ? EFI_WARN_UNKNOWN_GLYPH : EFI_SUCCESS;
  // A status set for the character wins over the default, for control characters too.
  if (const auto failure = failures_.find(character); failure != failures_.end()) status = failure->second;
  if (status == EFI_WARN_UNKNOWN_GLYPH) {
    // An unknown glyph still yields an image, that of the replacement character, together with the
    // warning. Other failures return without one.
    character = u'\uFFFD';
  } else if (status != EFI_SUCCESS) {
    return status;
  }
  *image = NewImage(GlyphWidth(character), EFI_GLYPH_HEIGHT);
  if (*image == nullptr) return EFI_OUT_OF_RESOURCES;
  DrawGlyph(character, display, **image, 0, 0);
  if (baseline != nullptr) *baseline = 0;
  return status;
}

}  // namespace vantrel::sim
