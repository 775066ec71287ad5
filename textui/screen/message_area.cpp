#include "textui/screen/message_area.h"

#include <algorithm>

namespace vantrel::textui {

void MessageArea::Reset(int right, int bottom) {
  right_ = right;
  bottom_ = bottom;
  top_ = 0;
  cursor_ = {};
  placed_ = false;
}

void MessageArea::PrintPostMessage(TextView text, Flow flow) {
  if (flow == Flow::kWholeLine && cursor_.y > Bottom()) {
    ScrollIfBelow(Bottom());
    cursor_.x = 0;
  }
  while (!text.empty()) {
    const TextView before = text;
    const TextView line = TakeLine(text);
    PrintLine(line, flow);
    const TextView ending = before.substr(line.size(), before.size() - text.size() - line.size());
    if (!ending.empty()) cursor_.x = 0;
    if (ending.ends_with(u'\n')) NextRow(flow);
  }

  if (flow == Flow::kWholeLine) {
    cursor_ = {0, cursor_.y + 1};
  } else {
    ScrollIfBelow(Bottom());
  }
  if (!placed_) return;
  screen_.MarkAllDirty();
  screen_.FlushScreenBuffer();
}

void MessageArea::PrintLine(TextView line, Flow flow) {
  const int limit = flow == Flow::kWholeLine ? Right() : screen_.columns();
  while (!line.empty()) {
    const int room = limit - cursor_.x;
    const size_t count =
        cursor_.x == 0 ? layout_.FitAtLeastOneGlyph(line, room) : layout_.FitStringToColumns(line, std::max(room, 0));
    const TextView piece = line.substr(0, count);
    painter_.DrawStringAt(cursor_, piece, attribute_);
    cursor_.x += layout_.Columns(piece);
    line.remove_prefix(count);
    if (!line.empty()) NextRow(flow);
  }
}

void MessageArea::NextRow(Flow flow) {
  // Text that a driver has put below the area runs on there, as far as the screen goes.
  const int last = cursor_.y > Bottom() && flow == Flow::kContinue ? screen_.rows() - 1 : Bottom();
  cursor_ = {0, cursor_.y + 1};
  ScrollIfBelow(last);
}

void MessageArea::ScrollIfBelow(int row) {
  if (cursor_.y <= row) return;
  ScrollPostMessages();
  cursor_.y = row;
}

void MessageArea::ScrollPostMessages() {
  for (int row = top_; row < Bottom(); ++row) {
    std::ranges::copy(screen_.Row(row + 1).first(Right()), screen_.Row(row).begin());
  }
  for (Cell& cell : screen_.Row(Bottom()).first(Right())) cell.character = u' ';
}

void MessageArea::SetPostMessageTop(int row) {
  if (!placed_) MoveDown(std::clamp(row, 0, Bottom()));
  placed_ = true;
  screen_.MarkDirty(top_, screen_.rows() - 1);
  screen_.FlushScreenBuffer();
}

void MessageArea::MoveDown(int top) {
  const int printed = std::min(cursor_.y + (cursor_.x > 0 ? 1 : 0), Bottom() + 1);
  // The oldest rows go when there is no room for them.
  const int shift = std::min(top, Bottom() + 1 - printed);
  for (int row = printed + shift - 1; row >= top && shift > 0; --row) {
    std::ranges::copy(screen_.Row(row - shift), screen_.Row(row).begin());
  }
  for (int row = 0; row < top; ++row) std::ranges::fill(screen_.Row(row), Cell{});
  top_ = top;
  cursor_.y += shift;
}

}  // namespace vantrel::textui
