#include "gui/text/text_layout.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace vantrel::gui {
namespace {

constexpr bool IsWhiteSpace(char32_t character) { return character <= U' '; }

// Around the glyphs' masks, edge by edge; an empty mask adds nothing.
class CBoundsOfGlyphs {
 public:
  void Add(const Mask& mask, Point corner) {
    const Size size = mask.GetSize();
    if (size.IsEmpty()) return;
    left_ = std::min(left_, corner.x);
    top_ = std::min(top_, corner.y);
    right_ = std::max(right_, corner.x + size.width);
    bottom_ = std::max(bottom_, corner.y + size.height);
  }
  Rect Bounds() const { return left_ < right_ ? Rect::FromEdges(left_, top_, right_, bottom_) : Rect{}; }

 private:
  int left_ = std::numeric_limits<int>::max();
  int top_ = std::numeric_limits<int>::max();
  int right_ = std::numeric_limits<int>::min();
  int bottom_ = std::numeric_limits<int>::min();
};

// Walks a line character by character.
class CLineWalker {
 public:
  CLineWalker(const Font& font, TextView text, int tab_stop)
      : font_(font), rest_(text), length_(text.size()), tab_stop_(tab_stop) {}

  // Inline, as it is what every loop over a text's characters turns on.
  [[gnu::always_inline]] bool Next() {
    if (rest_.empty()) return false;
    start_ = End();
    blank_ = IsWhiteSpace(rest_.front());
    const char32_t character = TakeCodePoint(rest_);
    // Fonts have no glyphs for tabs and line ends.
    glyph_ = &font_.GetGlyph(blank_ ? U' ' : character);
    if (character == U'\t' && tab_stop_ > 0) {
      x_ = Width();
      pen_.MoveTo(Fixed{(x_ / tab_stop_ + 1) * tab_stop_} * kFixedOne);
    } else {
      x_ = pen_.Advance(*glyph_);
    }
    return true;
  }

  size_t Start() const { return start_; }
  size_t End() const { return length_ - rest_.size(); }
  bool IsBlank() const { return blank_; }
  // Up to the end of the character. Whole pixels, so that a text always fits the width that it was measured to have.
  int Width() const { return FloorOf(pen_.Position()); }
  const Mask& GlyphMask() const { return glyph_->mask; }
  Point GlyphCorner(Point baseline) const { return baseline + Point{x_, 0} + glyph_->offset; }

 private:
  const Font& font_;
  TextView rest_;
  size_t length_;
  int tab_stop_;
  Pen pen_;
  const Glyph* glyph_ = nullptr;
  size_t start_ = 0;
  int x_ = 0;
  bool blank_ = false;
};

// Past the white space from `from`, up to and with a line feed.
size_t SkipBlanksToLineFeed(TextView text, size_t from) {
  while (from < text.size() && IsWhiteSpace(text[from])) {
    if (text[from++] == u'\n') break;
  }
  return from;
}

TextView WithoutTrailingSpace(TextView line) {
  while (!line.empty() && IsWhiteSpace(line.back())) line.remove_suffix(1);
  return line;
}

size_t NextLine(const TextLayout& layout, TextView text) {
  if (layout.word_wrap) return BreakLine(layout.font, text, layout.box.width, layout.tab_stop);
  if (!layout.multi_line) return FitCount(layout.font, text, layout.box.width, layout.tab_stop);
  // A character that sticks out would be cut in half, so it starts the next line.
  for (CLineWalker walker(layout.font, text, layout.tab_stop); walker.Next();) {
    if (walker.Width() > layout.box.width) return walker.Start() == 0 ? walker.End() : walker.Start();
  }
  return text.size();
}

// What is too large for its room keeps its start in view.
int AlignedOffset(TextAlign align, int room, int size) {
  if (align == TextAlign::kStart || size > room) return 0;
  return align == TextAlign::kCenter ? room / 2 - size / 2 : room - size;
}

// A typeface may be taller than a line; it then sticks out equally above and below, and loses no descender.
int BaselineInLine(const TextLayout& layout) {
  const FontMetrics metrics = layout.font.Metrics();
  return metrics.ascent - std::max(0, metrics.ascent + metrics.descent - layout.LineHeight() + 1) / 2;
}

// Calls `visit` with the index of each line that can be seen on the canvas, or of every line without one.
template <typename Visit>
void ForEachShownLine(const TextLayout& layout, const Canvas* canvas, const TextLines& lines, Visit visit) {
  const int line_height = layout.LineHeight();
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    if (canvas &&
        canvas->IsClippedOut(Rect{layout.box.x, line.top, layout.box.width, line_height}.Inflated(line_height))) {
      continue;
    }
    visit(i);
  }
}

// Calls `draw` with the mask, the corner and the index in the text of each glyph of the line.
template <typename Draw>
void ForEachGlyphOf(const TextLayout& layout, TextView text, const TextLine& line, int baseline, Draw draw) {
  const Point origin{line.x, line.top + baseline};
  for (CLineWalker walker(layout.font, text.substr(line.start, line.length), layout.tab_stop); walker.Next();) {
    if (!walker.IsBlank()) draw(walker.GlyphMask(), walker.GlyphCorner(origin), line.start + walker.Start());
  }
}

// Draws each glyph in the colour its text gives it; the pen's colour is changed only where the text's does.
class CTextPen {
 public:
  CTextPen(Canvas& canvas, const CColoredText& text, Color initial)
      : pen_(canvas, initial), text_(text), initial_(initial) {}

  void Draw(const Mask& mask, Point corner, size_t index) {
    Colour(index);
    pen_.Draw(mask, corner);
  }
  // For a glyph that the clip is known to leave whole.
  void DrawWhole(const Mask& mask, Point corner, size_t index) {
    Colour(index);
    pen_.DrawWhole(mask, corner);
  }

 private:
  void Colour(size_t index) {
    if (text_.HasColours()) {
      if (const Color color = text_.ColorAt(index, initial_); color != pen_.GetColor()) pen_.SetColor(color);
    }
  }

  Canvas::MaskPen pen_;
  const CColoredText& text_;
  Color initial_;
};

Rect InkOf(std::span<const GlyphRun::Placed> glyphs) {
  Rect ink;
  for (const GlyphRun::Placed& glyph : glyphs) ink = ink.Union(Rect::At(glyph.corner, glyph.mask->GetSize()));
  return ink;
}

// The same for each glyph on a line that can be seen.
template <typename Draw>
void ForEachGlyph(const TextLayout& layout, const Canvas* canvas, TextView text, const TextLines& lines, Draw draw) {
  const int baseline = BaselineInLine(layout);
  ForEachShownLine(layout, canvas, lines, [&](size_t i) { ForEachGlyphOf(layout, text, lines[i], baseline, draw); });
}

// The glyphs of line `i` as `run` keeps them, placed now if they are not yet. None when the font's glyphs were cleared
// while they were looked up, which a line of many large glyphs may do: the line is then drawn glyph by glyph.
std::optional<std::span<const GlyphRun::Placed>> GlyphsOf(const TextLayout& layout, TextView text,
                                                          const TextLines& lines, GlyphRun& run, size_t i,
                                                          int baseline) {
  const FontLibrary& library = layout.font.library();
  if (run.lines.size() != lines.size() || run.library != &library || run.generation != library.glyph_generation()) {
    run.glyphs.clear();
    run.bounds.reset();
    // Room for every line at once, which saves growing it line by line.
    if (!lines.empty()) run.glyphs.reserve(lines.back().start + lines.back().length - lines.front().start);
    run.lines.assign(lines.size(), {});
    run.library = &library;
    run.generation = library.glyph_generation();
  }
  GlyphRun::Line& line = run.lines[i];
  if (!line.placed) {
    const size_t begin = run.glyphs.size();
    ForEachGlyphOf(layout, text, lines[i], baseline, [&](const Mask& mask, Point corner, size_t index) {
      run.glyphs.push_back({&mask, corner, index});
    });
    if (run.generation != library.glyph_generation()) {
      run.Clear();
      return std::nullopt;
    }
    line = {begin, run.glyphs.size(), true, InkOf(std::span(run.glyphs).subspan(begin))};
  }
  return std::span<const GlyphRun::Placed>(run.glyphs).subspan(line.begin, line.end - line.begin);
}

// Calls `draw` as ForEachGlyph does, with the glyphs that `run` keeps, and `draw_whole` in its place for those of a
// line that the canvas shows whole.
template <typename Draw, typename DrawWhole>
void ForEachKeptGlyph(const TextLayout& layout, const Canvas* canvas, TextView text, const TextLines& lines,
                      GlyphRun& run, Draw draw, DrawWhole draw_whole) {
  const int baseline = BaselineInLine(layout);
  ForEachShownLine(layout, canvas, lines, [&](size_t i) {
    if (const auto glyphs = GlyphsOf(layout, text, lines, run, i, baseline)) {
      if (canvas && canvas->ShowsWhole(run.lines[i].ink)) {
        for (const GlyphRun::Placed& glyph : *glyphs) draw_whole(*glyph.mask, glyph.corner, glyph.index);
      } else {
        for (const GlyphRun::Placed& glyph : *glyphs) draw(*glyph.mask, glyph.corner, glyph.index);
      }
    } else {
      ForEachGlyphOf(layout, text, lines[i], baseline, draw);
    }
  });
}

template <typename Draw>
void ForEachKeptGlyph(const TextLayout& layout, const Canvas* canvas, TextView text, const TextLines& lines,
                      GlyphRun& run, Draw draw) {
  ForEachKeptGlyph(layout, canvas, text, lines, run, draw, draw);
}

// BreakLine, which shows `visit` each character that it walks, from the start of the line and with its pen there: the
// line's own glyphs are met on the way, placed as drawing would place them.
// A line feed ends the line after it, and the walk stops there rather than looking for it in the rest of the text
// first, which for a text of many lines would be walked again for each.
template <typename Visit>
size_t BreakLineVisiting(const Font& font, TextView text, int width, int tab_stop, Visit visit) {
  size_t word_start = 0;
  for (CLineWalker walker(font, text, tab_stop); walker.Next();) {
    visit(static_cast<const CLineWalker&>(walker));
    const size_t start = walker.Start();
    if (!walker.IsBlank() && start > 0 && IsWhiteSpace(text[start - 1])) word_start = start;
    if (text[start] == u'\n') return start + 1;
    if (walker.Width() <= width) continue;
    if (walker.IsBlank()) return SkipBlanksToLineFeed(text, start);
    if (word_start > 0) return word_start;
    return start == 0 ? walker.End() : start;
  }
  return text.size();
}

// SetLines, and where `run` is given, the glyphs of a text wrapped at words, which breaking it walks anyway: a help
// line that changes at each move of the selection is then walked once, not once more to place its glyphs.
void SetLinesOf(const TextLayout& layout, TextView text, TextLines& lines, GlyphRun* run) {
  lines.clear();
  if (run) run->Clear();
  if (layout.box.width <= 0) return;
  if (!layout.word_wrap) run = nullptr;
  const FontLibrary& library = layout.font.library();
  const uint32_t generation = library.glyph_generation();
  const int baseline = run ? BaselineInLine(layout) : 0;
  if (run) run->glyphs.reserve(text.size());
  const int line_height = layout.LineHeight();
  // The lines are set from the top and moved down after, so that a text is broken into lines once, not once more to
  // measure its height first. Lines that stop short of the text's end fill the box, and a text too tall for its box is
  // not moved.
  size_t start = 0;
  for (int top = layout.box.y; start < text.size(); top += line_height) {
    if (start > 0 && (!layout.multi_line || top >= layout.box.Bottom())) break;
    const TextView rest = text.substr(start);
    const size_t begin = run ? run->glyphs.size() : 0;
    const size_t length =
        run ? BreakLineVisiting(layout.font, rest, layout.box.width, layout.tab_stop,
                                [&](const CLineWalker& walker) {
                                  if (walker.IsBlank()) return;
                                  run->glyphs.push_back(
                                      {&walker.GlyphMask(), walker.GlyphCorner({0, baseline}), start + walker.Start()});
                                })
            : NextLine(layout, rest);
    const TextView line = WithoutTrailingSpace(text.substr(start, length));
    const int width = layout.horizontal == TextAlign::kStart ? 0 : MeasureText(layout.font, line, layout.tab_stop);
    lines.push_back(
        {start, line.size(), layout.box.x + AlignedOffset(layout.horizontal, layout.box.width, width), top});
    if (run) {
      // The walk goes on into the word that starts the next line.
      while (run->glyphs.size() > begin && run->glyphs.back().index >= start + line.size()) run->glyphs.pop_back();
      run->lines.push_back({begin, run->glyphs.size(), true});
    }
    start += length;
  }
  if (layout.vertical != TextAlign::kStart && (!layout.multi_line || start >= text.size())) {
    const int height = layout.multi_line ? static_cast<int>(lines.size()) * line_height : line_height;
    const int offset = AlignedOffset(layout.vertical, layout.box.height, height);
    for (TextLine& line : lines) line.top += offset;
  }
  if (!run) return;
  // Glyphs looked up after the font's cache started afresh may have pushed out those before them.
  if (library.glyph_generation() != generation) return run->Clear();
  CBoundsOfGlyphs bounds;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Point origin{lines[i].x, lines[i].top};
    GlyphRun::Line& placed = run->lines[i];
    const auto glyphs = std::span(run->glyphs).subspan(placed.begin, placed.end - placed.begin);
    for (GlyphRun::Placed& glyph : glyphs) {
      glyph.corner = glyph.corner + origin;
      bounds.Add(*glyph.mask, glyph.corner);
    }
    placed.ink = InkOf(glyphs);
  }
  run->bounds = bounds.Bounds();
  run->library = &library;
  run->generation = generation;
}

}  // namespace

int MeasureText(const Font& font, TextView text, int tab_stop) {
  CLineWalker walker(font, text, tab_stop);
  while (walker.Next()) {
  }
  return walker.Width();
}

size_t FitCount(const Font& font, TextView text, int width, int tab_stop) {
  for (CLineWalker walker(font, text, tab_stop); walker.Next();) {
    if (walker.Width() >= width) return walker.End();
  }
  return text.size();
}

Text FitWithEllipsis(const Font& font, TextView text, int width, int tab_stop) {
  constexpr TextView kEllipsis = u"\u2026";
  if (MeasureText(font, text, tab_stop) <= width) return Text(text);
  const int room = width - MeasureText(font, kEllipsis);
  // The count takes the character that reaches the room, which then goes when it passes it.
  size_t fits = room > 0 ? FitCount(font, text, room, tab_stop) : 0;
  if (fits > 0 && MeasureText(font, text.substr(0, fits), tab_stop) > room) {
    TextView rest = text;
    size_t start = 0;
    while (text.size() - rest.size() < fits) {
      start = text.size() - rest.size();
      TakeCodePoint(rest);
    }
    fits = start;
  }
  return Text(text.substr(0, fits)) + Text(kEllipsis);
}

size_t BreakLine(const Font& font, TextView text, int width, int tab_stop) {
  return BreakLineVisiting(font, text, width, tab_stop, [](const CLineWalker&) {});
}

int TextLayout::TextHeight(TextView text) const {
  if (box.width <= 0) return 0;
  int lines = 0;
  for (; !text.empty(); ++lines) text.remove_prefix(NextLine(*this, text));
  return std::max(lines, 1) * LineHeight();
}

Rect TextLayout::InkBounds(TextView text) const {
  if (box.width <= 0) return {};
  const int line_height = LineHeight();
  int top = box.y;
  if (vertical != TextAlign::kStart) {
    top += AlignedOffset(vertical, box.height, multi_line ? TextHeight(text) : line_height);
  }
  Rect bounds;
  for (size_t start = 0; start < text.size(); top += line_height) {
    if (start > 0 && (!multi_line || top >= box.Bottom())) break;
    const size_t length = NextLine(*this, text.substr(start));
    const int width = MeasureText(font, WithoutTrailingSpace(text.substr(start, length)), tab_stop);
    bounds = bounds.Union({box.x + AlignedOffset(horizontal, box.width, width), top, width, font.PixelSize()});
    start += length;
  }
  return bounds;
}

void TextLayout::SetLines(TextView text, TextLines& lines) const { SetLinesOf(*this, text, lines, nullptr); }

void TextLayout::SetLines(TextView text, TextLines& lines, GlyphRun& run) const {
  SetLinesOf(*this, text, lines, &run);
}

Rect TextLayout::GlyphBounds(TextView text, const TextLines& lines, GlyphRun& run) const {
  const FontLibrary& library = font.library();
  if (run.bounds && run.lines.size() == lines.size() && run.library == &library &&
      run.generation == library.glyph_generation()) {
    return *run.bounds;
  }
  CBoundsOfGlyphs bounds;
  ForEachKeptGlyph(*this, nullptr, text, lines, run,
                   [&](const Mask& mask, Point corner, size_t) { bounds.Add(mask, corner); });
  // Unless the font's glyphs were cleared on the way, which leaves the run empty.
  if (run.lines.size() == lines.size()) run.bounds = bounds.Bounds();
  return bounds.Bounds();
}

void TextLayout::DrawText(Canvas& canvas, const CColoredText& text, const TextLines& lines, Color color) const {
  CTextPen pen(canvas, text, color);
  ForEachGlyph(*this, &canvas, text.Plain(), lines,
               [&](const Mask& mask, Point corner, size_t index) { pen.Draw(mask, corner, index); });
}

void TextLayout::DrawText(Canvas& canvas, const CColoredText& text, const TextLines& lines, GlyphRun& run,
                          Color color) const {
  CTextPen pen(canvas, text, color);
  ForEachKeptGlyph(
      *this, &canvas, text.Plain(), lines, run,
      [&](const Mask& mask, Point corner, size_t index) { pen.Draw(mask, corner, index); },
      [&](const Mask& mask, Point corner, size_t index) { pen.DrawWhole(mask, corner, index); });
}

void TextLayout::DrawShadow(Canvas& canvas, TextView text, const TextLines& lines, GlyphRun& run, Color color,
                            int blur) const {
  ForEachKeptGlyph(*this, &canvas, text, lines, run,
                   [&](const Mask& mask, Point corner, size_t) { canvas.DrawBlurredMask(mask, corner, blur, color); });
}

}  // namespace vantrel::gui
