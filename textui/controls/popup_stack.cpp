#include "textui/controls/popup_stack.h"

#include <algorithm>

namespace vantrel::textui {

RaisedPriority HoldPopupTimers() {
  const EFI_TPL current = RaisedPriority(TPL_HIGH_LEVEL).previous();
  return RaisedPriority(std::max<EFI_TPL>(current, TPL_CALLBACK));
}

void PopupStack::Repaint() {
  const auto hold = HoldPopupTimers();
  Lift();
  Paint();
  screen_.FlushScreenBuffer();
  if (!open_.empty()) open_.back()->PlaceCursor();
}

void PopupStack::Stamp(TextControl& popup) {
  const auto hold = HoldPopupTimers();
  Lift();
  popup.Draw();
  const Rect& box = popup.bounds();
  screen_.MarkDirty(box.y, box.y + box.height);
  Repaint();
}

// A cell that no longer holds what we painted has been written or cleared by somebody else since, and is theirs.
void PopupStack::Lift() {
  const std::span<Cell> cells = screen_.cells();
  for (size_t i = 0; i < std::min(cells.size(), painted_.size()); ++i) {
    if (painted_[i] == under_[i] || cells[i] != painted_[i]) continue;
    cells[i] = under_[i];
    MarkDirty(i);
  }
  painted_.clear();
}

void PopupStack::Paint() {
  const std::span<const Cell> cells = screen_.cells();
  under_.assign(cells.begin(), cells.end());
  for (TextControl* popup : open_) popup->Draw();
  painted_.assign(cells.begin(), cells.end());
  for (size_t i = 0; i < cells.size(); ++i) {
    if (painted_[i] != under_[i]) MarkDirty(i);
  }
}

void PopupStack::MarkDirty(size_t cell) {
  const int row = static_cast<int>(cell) / screen_.columns();
  screen_.MarkDirty(row, row);
}

OpenPopup::OpenPopup(PopupStack& stack, TextControl& popup) : stack_(stack), popup_(popup) {
  const auto hold = HoldPopupTimers();
  stack_.open_.push_back(&popup_);
  stack_.Repaint();
}

OpenPopup::~OpenPopup() {
  const auto hold = HoldPopupTimers();
  std::erase(stack_.open_, &popup_);
  stack_.Repaint();
}

}  // namespace vantrel::textui
