#pragma once

#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/graphics/font_library.h"

namespace vantrel {

// Adds up the advances along a line, closing the gaps that hinting has opened between neighbours.
class Pen {
 public:
  // Moves past the glyph, and returns the pixel of the line at which to draw it.
  int Advance(const Glyph& glyph) {
    constexpr int kDeltaShift = 6;
    constexpr int kHalfPixel = 1 << (kDeltaShift - 1);
    position_ += ((glyph.left_delta - previous_delta_ + kHalfPixel) >> kDeltaShift) * kFixedOne;
    previous_delta_ = glyph.right_delta;
    const int start = FloorOf(position_);
    position_ += glyph.advance;
    return start;
  }

  Fixed Position() const { return position_; }
  // Jumps, as a tab does; no kerning reaches across the gap.
  void MoveTo(Fixed position) {
    position_ = position;
    previous_delta_ = 0;
  }

 private:
  Fixed position_ = 0;
  int previous_delta_ = 0;
};

// A typeface at a size: a small value that refers to its library. Once their glyphs are cached, measuring and drawing
// allocate nothing.
class Font {
 public:
  // `size` is the height of the em in pixels.
  Font(FontLibrary& library, TypefaceId typeface, int size);

  int PixelSize() const { return size_; }
  FontMetrics Metrics() const;

  // Valid until the library's glyph generation changes.
  const Glyph& GetGlyph(char32_t character) const { return library_->GetGlyph(typeface_, size_, character); }
  const FontLibrary& library() const { return *library_; }

  // One line of UTF-16, in pixels.
  int Measure(std::u16string_view text) const;

  // Draws one line from a point on its baseline, and returns its width. With `blur` it makes the text's shadow.
  int Draw(Canvas& canvas, Point baseline, std::u16string_view text, Color color, int blur = 0) const;

 private:
  FontLibrary* library_;
  TypefaceId typeface_;
  int size_;
};

// Removes the first character, which may be a surrogate pair, from a text that is not empty. Most are not, and are
// taken inline.
char32_t TakePairedCodePoint(std::u16string_view& text);
inline char32_t TakeCodePoint(std::u16string_view& text) {
  constexpr char32_t kSurrogates = 0xD800;
  constexpr char32_t kSurrogateCount = 0x800;
  if (const char32_t first = text.front(); first - kSurrogates >= kSurrogateCount) {
    text.remove_prefix(1);
    return first;
  }
  return TakePairedCodePoint(text);
}

}  // namespace vantrel
