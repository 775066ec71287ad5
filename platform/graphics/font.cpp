#include "platform/graphics/font.h"

#include <algorithm>

namespace vantrel {

Font::Font(FontLibrary& library, TypefaceId typeface, int size)
    : library_(&library), typeface_(typeface), size_(std::clamp(size, 1, FontLibrary::kMaxSize)) {}

FontMetrics Font::Metrics() const {
  const Typeface* typeface = library_->Find(typeface_);
  return typeface != nullptr ? typeface->Metrics(size_) : FontMetrics{};
}

int Font::Measure(std::u16string_view text) const {
  Pen pen;
  while (!text.empty()) pen.Advance(GetGlyph(TakeCodePoint(text)));
  return FloorOf(pen.Position());
}

int Font::Draw(Canvas& canvas, Point baseline, std::u16string_view text, Color color, int blur) const {
  Pen pen;
  while (!text.empty()) {
    const Glyph& glyph = GetGlyph(TakeCodePoint(text));
    canvas.DrawBlurredMask(glyph.mask, baseline + Point{pen.Advance(glyph), 0} + glyph.offset, blur, color);
  }
  return FloorOf(pen.Position());
}

char32_t TakePairedCodePoint(std::u16string_view& text) {
  constexpr char32_t kHighSurrogates = 0xD800;
  constexpr char32_t kLowSurrogates = 0xDC00;
  constexpr char32_t kSurrogateCount = 0x400;
  constexpr char32_t kFirstPaired = 0x10000;

  const char32_t first = text.front();
  text.remove_prefix(1);
  if (first - kHighSurrogates >= kSurrogateCount || text.empty()) return first;
  const char32_t low = text.front() - kLowSurrogates;
  if (low >= kSurrogateCount) return first;
  text.remove_prefix(1);
  return kFirstPaired + (first - kHighSurrogates) * kSurrogateCount + low;
}

}  // namespace vantrel
