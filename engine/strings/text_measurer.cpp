#include "engine/strings/text_measurer.h"

#include <algorithm>

#include "engine/strings/font_image.h"

namespace vantrel::engine {
namespace {

constexpr size_t kCharacterCount = 0x10000;
constexpr TextView kLineEnd = u"\r\n";

}  // namespace

size_t TextMeasurer::Columns(TextView text) {
  size_t pixels = 0;
  for (const char16_t character : text) {
    const auto width = GlyphWidth(character);
    if (!width) break;
    pixels += *width;
  }
  return pixels / EFI_GLYPH_WIDTH;
}

size_t TextMeasurer::GetStringColumns(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
  return Columns(StringOrEmpty(handle, id));
}

size_t TextMeasurer::GetMultilineStringColumns(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
  const Text text = StringOrEmpty(handle, id);
  size_t widest = 0;
  for (TextView rest = text; !rest.empty();) {
    const TextView line = rest.substr(0, rest.find(kLineEnd));
    widest = std::max(widest, Columns(line));
    rest.remove_prefix(std::min(line.size() + kLineEnd.size(), rest.size()));
  }
  return widest;
}

Text TextMeasurer::StringOrEmpty(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
  return id == kInvalidStringId ? Text() : strings_.GetHiiString(handle, id).value_or(Text());
}

Result<uint8_t> TextMeasurer::GlyphWidth(char16_t character) {
  // Without memory for the table, measuring is merely slower.
  if (glyph_widths_.empty() && EFI_ERROR(glyph_widths_.Resize(kCharacterCount))) return AskFont(character);
  if (glyph_widths_[character] != 0) return glyph_widths_[character];
  auto width = AskFont(character);
  if (width) glyph_widths_[character] = *width;
  return width;
}

Result<uint8_t> TextMeasurer::AskFont(char16_t character) {
  RETURN_IF_ERROR(protocols_.LocateHiiProtocols());
  EFI_HII_FONT_PROTOCOL& font = protocols_.font();
  FontImage glyph;
  const EFI_STATUS status = font.GetGlyph(&font, character, nullptr, glyph.out(), nullptr);
  RETURN_IF_ERROR(status);
  if (status == EFI_SUCCESS && glyph.get()) return static_cast<uint8_t>(glyph.get()->Width);
  if (character == u' ') return EFI_NOT_FOUND;
  return GlyphWidth(u' ');
}

}  // namespace vantrel::engine
