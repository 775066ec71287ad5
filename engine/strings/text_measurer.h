#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/strings/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "platform/buffer.h"
#include "platform/text.h"

namespace vantrel::engine {

// Measures text for the text screen, where a glyph of the HII font takes one column or two.
class TextMeasurer {
 public:
  // GetStringWidth counts this much for each column.
  static constexpr size_t kWidthPerColumn = 19;

  TextMeasurer(HiiProtocols& protocols, HiiStrings& strings) : protocols_(protocols), strings_(strings) {}

  // A character that the font lacks counts as a space. When the font fails, the text ends there.
  size_t Columns(TextView text);
  size_t GetStringWidth(TextView text) { return Columns(text) * kWidthPerColumn; }

  // Of a string in the current language; 0 when there is no such string.
  size_t GetStringColumns(EFI_HII_HANDLE handle, EFI_STRING_ID id);
  // The same for the widest of its lines, which end in CR LF.
  size_t GetMultilineStringColumns(EFI_HII_HANDLE handle, EFI_STRING_ID id);

  void FreeWidthCache() { glyph_widths_ = Buffer(); }

 private:
  Text StringOrEmpty(EFI_HII_HANDLE handle, EFI_STRING_ID id);
  Result<uint8_t> GlyphWidth(char16_t character);
  Result<uint8_t> AskFont(char16_t character);

  HiiProtocols& protocols_;
  HiiStrings& strings_;
  // In pixels, for every character; 0 until the font has been asked, which means drawing the glyph.
  Buffer glyph_widths_;
};

}  // namespace vantrel::engine
