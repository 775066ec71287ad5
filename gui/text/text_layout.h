// Measuring, breaking and drawing text. Counts are in UTF-16 units and never split a surrogate pair.
#pragma once

#include <optional>
#include <vector>

#include "gui/text/colored_text.h"
#include "platform/graphics/font.h"

namespace vantrel::gui {

// `tab_stop` is the distance in pixels between the stops that a tab moves on to; without one, a tab is a space.

// The width of the text as one line, in pixels.
int MeasureText(const Font& font, TextView text, int tab_stop = 0);

// How much of the text it takes to reach `width`, with the character that reaches it.
size_t FitCount(const Font& font, TextView text, int width, int tab_stop = 0);

// The start of the text that fits into `width`, ended by an ellipsis where it is cut: a glyph cut by the frame reads as
// another letter.
Text FitWithEllipsis(const Font& font, TextView text, int width, int tab_stop = 0);

// The length of the first line, with the white space or the line feed that ends it. A word that is longer than a line
// is cut, and a line has at least one character.
size_t BreakLine(const Font& font, TextView text, int width, int tab_stop = 0);

enum class TextAlign : uint8_t { kStart = 0, kCenter = 1, kEnd = 2 };

// One line of a text as it is set in its box: where it starts in the text, its length without the white space that
// ends it, the left end of its pen and the top of its line.
struct TextLine {
  size_t start = 0;
  size_t length = 0;
  int x = 0;
  int top = 0;
};
using TextLines = std::vector<TextLine>;

// The glyphs of a text's lines, looked up once and kept with their corners, for a text that is drawn again as it
// stands: a row's label is drawn anew in another colour at each move of the selection. A line is placed when it is
// first drawn or measured, so that lines out of sight cost no glyphs, and again once the font's glyphs were cleared.
// Clear it whenever the lines are set anew.
struct GlyphRun {
  struct Placed {
    const Mask* mask = nullptr;
    Point corner;
    size_t index = 0;  // in the text
  };
  // Where a line's glyphs lie in `glyphs`, and the box round them.
  struct Line {
    size_t begin = 0;
    size_t end = 0;
    bool placed = false;
    Rect ink;
  };

  void Clear() {
    glyphs.clear();
    lines.clear();
    bounds.reset();
  }

  std::vector<Placed> glyphs;
  std::vector<Line> lines;
  // Around all the glyphs of all the lines, once they are all placed: setting a help line's lines places them anyway,
  // and its box is asked for next, to repaint only where the glyphs were and are.
  std::optional<Rect> bounds;
  const FontLibrary* library = nullptr;
  uint32_t generation = 0;
};

// How a text is set in a rectangle. Nothing here allocates once the glyphs are cached.
struct TextLayout {
  static constexpr int kLineSpacing = 4;

  int LineHeight() const { return font.PixelSize() + kLineSpacing; }
  // Of all the lines that the text needs, whether or not `multi_line` lets them be drawn. 0 when there is no width.
  int TextHeight(TextView text) const;
  // Around the lines that are drawn, without the spacing below them; lines that the box cuts reach out of it.
  Rect InkBounds(TextView text) const;

  // The lines that may be drawn, in place of what `lines` held: what a text that is drawn more than once keeps, so
  // that it is broken and aligned only when it or its layout changes.
  void SetLines(TextView text, TextLines& lines) const;
  // The same, with the glyphs of the lines in `run` where breaking them meets them anyway.
  void SetLines(TextView text, TextLines& lines, GlyphRun& run) const;

  // Around the pixels that DrawText covers, on every line that may be drawn, whatever the canvas clips. `run` keeps
  // the glyphs of `lines`.
  Rect GlyphBounds(TextView text, const TextLines& lines, GlyphRun& run) const;

  // `lines` are those that SetLines gave for the text in this layout.
  void DrawText(Canvas& canvas, const CColoredText& text, const TextLines& lines, Color color) const;
  // The same, from the glyphs that `run` keeps, or places there.
  void DrawText(Canvas& canvas, const CColoredText& text, const TextLines& lines, GlyphRun& run, Color color) const;
  // The same glyphs, blurred and all in one colour.
  void DrawShadow(Canvas& canvas, TextView text, const TextLines& lines, GlyphRun& run, Color color, int blur) const;

  Font font;
  Rect box;
  bool multi_line = true;  // Otherwise only the first line is drawn.
  bool word_wrap = true;   // Otherwise a line ends at any character.
  TextAlign horizontal = TextAlign::kStart;
  TextAlign vertical = TextAlign::kStart;
  // Columns of a proportional font line up only at a pixel position.
  int tab_stop = 0;
};

}  // namespace vantrel::gui
