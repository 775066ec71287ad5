#include "textui/screen/painter.h"

#include <algorithm>

#include "textui/screen/color_sequence.h"

namespace vantrel::textui {
namespace {

constexpr Point kShadowOffset = {2, 1};
constexpr uint8_t kShadowAttribute = TextAttribute(EFI_BLACK, EFI_BLACK);

}  // namespace

void Painter::DrawStringAt(Point cell, TextView text, uint8_t attribute) {
  if (cell.x < 0 || cell.y < 0) return;
  const std::span<Cell> cells = screen_.cells();
  AnsiColors colors;
  for (size_t index = screen_.IndexOf(cell); !text.empty() && index < cells.size();) {
    if (const size_t sequence = ParseAnsiColorSequence(text, colors)) {
      text.remove_prefix(sequence);
      continue;
    }
    const size_t end = std::min(index + layout_.CellsOf(text.front()), cells.size());
    const uint8_t current = colors.ApplyTo(attribute);
    for (char16_t character = text.front(); index < end; ++index, character = u' ') {
      cells[index] = {character, current == kKeepAttribute ? cells[index].attribute : current};
    }
    text.remove_prefix(1);
  }
}

void Painter::DrawStringAligned(int start, int end, int row, Alignment alignment, TextView text, uint8_t attribute) {
  const int spare = end - start - layout_.Columns(text);
  if (alignment == Alignment::kRight) start += std::max(spare, 0);
  if (alignment == Alignment::kCenter) {
    text = text.substr(0, layout_.FitStringToColumns(text, end - start));
    start += std::max(spare, 0) / 2;
  }
  DrawStringAt({start, row}, text, attribute);
}

void Painter::DrawTextBlock(const Rect& area, TextView text, uint8_t attribute) {
  int row = area.y;
  for (const Text& line : layout_.WordWrapString(text, area.width)) {
    if (row >= area.Bottom()) return;
    DrawStringAt({area.x, row++}, line, attribute);
  }
}

void Painter::FillScreenRect(const Rect& area, uint8_t attribute) {
  const Rect filled = area.Intersection({0, 0, screen_.columns() - 1, screen_.rows() - 1});
  for (int row = filled.y; row < filled.Bottom(); ++row) {
    const std::span<Cell> cells = screen_.Row(row);
    std::ranges::fill(cells.subspan(filled.x, filled.width), Cell{u' ', attribute});
    // A wide glyph just outside would hide the first column.
    if (filled.x > 0 && layout_.IsWideGlyph(screen_.Shown({filled.x - 1, row}).character)) {
      cells[filled.x - 1].character = u' ';
    }
  }
}

void Painter::DrawFrame(const Rect& area) {
  if (area.height < 1 || area.width < 2) return;
  const Text rule(area.width - 2, u'─');
  DrawStringAt(area.Origin(), u'┌' + rule + u'┐', kKeepAttribute);
  for (int row = area.y + 1; row < area.Bottom() - 1; ++row) {
    DrawStringAt({area.x, row}, u"│", kKeepAttribute);
    DrawStringAt({area.Right() - 1, row}, u"│", kKeepAttribute);
  }
  DrawStringAt({area.x, area.Bottom() - 1}, u'└' + rule + u'┘', kKeepAttribute);
}

void Painter::DrawBox(const Rect& area, uint8_t attribute, BoxStyle style) {
  if (style.shadow) FillScreenRect(area.Translated(kShadowOffset), kShadowAttribute);
  FillScreenRect(area, attribute);
  if (style.framed) DrawFrame(area);
}

}  // namespace vantrel::textui
