#pragma once

#include <cstddef>
#include <map>

#include "platform/uefi/hii_font.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// The system font: East Asian glyphs are 16 pixels wide, all others 8, and control characters have none. A glyph is a
// block with a one-pixel margin, which is enough to see where text went and in what colours.
class HiiFont : public Interface<EFI_HII_FONT_PROTOCOL, HiiFont> {
 public:
  HiiFont();

  // Makes GetGlyph answer `status` for one character; EFI_WARN_UNKNOWN_GLYPH takes it out of the font.
  void FailGlyph(char16_t character, EFI_STATUS status);

 private:
  EFI_STATUS OnStringToImage(uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO* display,
                             EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count,
                             size_t* columns);
  EFI_STATUS OnGetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image,
                        size_t* baseline);

  std::map<char16_t, EFI_STATUS> failures_;
};

}  // namespace vantrel::sim
