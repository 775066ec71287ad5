#include "textui/screen/console_writer.h"
#include "platform/result.h"

#include <algorithm>
#include <array>

namespace vantrel::textui {
namespace {

// Writing so few cells costs less than moving the cursor past them.
constexpr int kShortStretch = 10;

}  // namespace

void ConsoleWriter::UpdateRow(int row, std::span<const Cell> wanted, std::span<const Cell> shown) {
  if (std::ranges::equal(wanted, shown)) return;
  row_ = row;
  wanted_ = wanted;
  shown_ = shown;
  // Writing the screen's last cell would scroll the console.
  row_end_ = row == screen_.height - 1 ? screen_.width - 1 : screen_.width;

  IgnoreStatus(console_.EnableCursor(&console_, false), "a console that refuses its cursor still takes the text");
  for (int column = 0; column < row_end_;) column = UpdateRun(column, EndOfRun(column));
}

int ConsoleWriter::NextGlyph(int column) const {
  return std::min(column + (layout_.IsWideGlyph(wanted_[column].character) ? 2 : 1), row_end_);
}

int ConsoleWriter::EndOfRun(int start) const {
  int end = start;
  while (end < row_end_ && wanted_[end].attribute == wanted_[start].attribute) end = NextGlyph(end);
  return end;
}

bool ConsoleWriter::Differs(int column) const {
  if (wanted_[column] != shown_[column]) return true;
  // On the console this cell was hidden by a wide glyph, which is gone.
  return column > 0 && wanted_[column - 1] != shown_[column - 1] && layout_.IsWideGlyph(shown_[column - 1].character);
}

int ConsoleWriter::UpdateRun(int start, int end) {
  const auto attributes = [=](std::span<const Cell> row) { return row.subspan(start, end - start); };
  if (end - start > kShortStretch &&
      std::ranges::equal(attributes(wanted_), attributes(shown_), {}, &Cell::attribute, &Cell::attribute)) {
    int first_change = end;
    int end_of_changes = start;
    for (int column = start; column < end; column = NextGlyph(column)) {
      if (!Differs(column)) continue;
      first_change = std::min(first_change, column);
      end_of_changes = NextGlyph(column);
    }
    if (first_change - start > kShortStretch) return first_change;
    if (end - end_of_changes > kShortStretch) end = end_of_changes;
  }
  Write(start, end);
  return end;
}

void ConsoleWriter::Write(int start, int end) {
  std::array<char16_t, ScreenBuffer::kLargest.width + 1> text{};
  size_t length = 0;
  for (int column = start; column < end; column = NextGlyph(column)) text[length++] = wanted_[column].character;

  if (attribute_ != wanted_[start].attribute) {
    attribute_ = wanted_[start].attribute;
    IgnoreStatus(console_.SetAttribute(&console_, *attribute_), "a console that refuses a colour still takes the text");
  }
  if (cursor_ != Point{start, row_})
    IgnoreStatus(console_.SetCursorPosition(&console_, start, row_),
                 "a console that refuses a position still takes the text");
  IgnoreStatus(console_.OutputString(&console_, text.data()),
               "a line that the console refuses leaves the screen as it was");
  // The console says where it stands: one that is wider than the buffer does not wrap at the end of our row.
  cursor_ = {console_.Mode->CursorColumn, console_.Mode->CursorRow};
}

}  // namespace vantrel::textui
