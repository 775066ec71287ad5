#include "textui/screen/text_layout.h"

#include <algorithm>

#include "textui/screen/color_sequence.h"

namespace vantrel::textui {
namespace {

constexpr char16_t kNarrowMarker = 0xFFF0;
constexpr char16_t kWideMarker = 0xFFF1;

}  // namespace

bool TextLayout::IsWideGlyph(char16_t character) {
  return measurer_.GetStringWidth({&character, 1}) / engine::TextMeasurer::kWidthPerColumn > 1;
}

int TextLayout::CellsOf(char16_t character) {
  if (character == kNarrowMarker || character == kWideMarker) return 0;
  return IsWideGlyph(character) ? 2 : 1;
}

int TextLayout::Columns(TextView text) {
  int columns = 0;
  while (!text.empty()) {
    const size_t sequence = ColorSequenceLength(text);
    if (sequence == 0) columns += CellsOf(text.front());
    text.remove_prefix(std::max<size_t>(sequence, 1));
  }
  return columns;
}

size_t TextLayout::FitStringToColumns(TextView text, int columns) {
  size_t count = 0;
  while (count < text.size()) {
    const size_t sequence = ColorSequenceLength(text.substr(count));
    if (sequence == 0) columns -= CellsOf(text[count]);
    if (columns < 0) break;
    count += std::max<size_t>(sequence, 1);
  }
  return count;
}

size_t TextLayout::FitAtLeastOneGlyph(TextView text, int columns) {
  const size_t through_first_glyph = std::min(FitStringToColumns(text, 0) + 1, text.size());
  return std::max(FitStringToColumns(text, columns), through_first_glyph);
}

TextView TextLayout::TakeWords(TextView& line, int width) {
  const size_t fitting = FitAtLeastOneGlyph(line, width);
  const size_t space = fitting < line.size() ? line.rfind(u' ', fitting) : TextView::npos;
  const bool at_space = space != TextView::npos && space != 0;
  const TextView words = line.substr(0, at_space ? space : fitting);
  line.remove_prefix(words.size() + (at_space ? 1 : 0));
  return words;
}

std::vector<Text> TextLayout::WordWrapString(TextView text, int width) {
  std::vector<Text> lines;
  TextView carried;
  while (!text.empty()) {
    TextView line = TakeLine(text);
    do {
      const TextView words = TakeWords(line, width);
      lines.emplace_back(ColorSequenceLength(words) == 0 ? carried : TextView()).append(words);
      if (const TextView last = ExtractColorSequence(words); !last.empty()) carried = last;
    } while (!line.empty());
  }
  return lines;
}

TextView TakeLine(TextView& text) {
  const TextView line = text.substr(0, text.find_first_of(u"\r\n"));
  text.remove_prefix(line.size());
  if (text.starts_with(u'\r')) text.remove_prefix(1);
  if (text.starts_with(u'\n')) text.remove_prefix(1);
  return line;
}

}  // namespace vantrel::textui
