/*
 * Shows a list in a popup box and reports the index of the item chosen. SetItems loads the strings
 * and derives the size of the box from them; the selection and the first row of the window then
 * move together through Select. Arrow keys, hot keys and Enter all work on one selection, and the
 * result leaves through `on_choice`. Item indices are the same in `items` and `texts_`, which
 * holds only the shown items at the front.
 */
#include "textui/controls/list_control.h"

#include <algorithm>

#include "platform/key_input.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

// What the box leaves of the screen: columns beside the items and beside the title, and rows for the two panels.
constexpr int kItemMargin = 6;
constexpr int kTitleMargin = 9;
constexpr int kReservedRows = 10;
constexpr int kTitlePadding = 7;

}  // namespace

bool IsHotKeyOf(const LIST_ITEM& item, const KEY_CODE_DATA& key) {
  return item.HotKey != KEY_SPEC{} && MatchKey(key, item.HotKey);
}

void ListControl::SetItems(ListItems list) {
  const auto hold = HoldPopupTimers();
  const Size screen = ui().screen.size();
  list_ = std::move(list);
  texts_.clear();
  int width = 0;
  for (const LIST_ITEM& item : list_.items) {
    // Stops at the first hidden item instead of skipping it, so that an index into `texts_` is
    // also one into the items.
    if (IsHidden(item)) break;
    width = std::max(width, Columns(texts_.emplace_back(LoadString(item.StringId))));
  }
  width = std::min(width, screen.width - kItemMargin);

  ReloadTitle();
  if (!title().empty()) width = std::max(width, Columns(title()) + kTitlePadding);
  const Text legend = LoadString(list_.legend);
  SetLegend(legend);
  if (!legend.empty()) width = std::max(width, WidestLine(legend) + kSidePadding);

  const int height = std::min(shown_count() + 2, screen.height - kReservedRows);
  // A list that does not fit gets one more column, for the scroll bar.
  SetDimensions({width + kSidePadding + (height < shown_count() + 2 ? 1 : 0), height});

  selected_ = 0;
  top_ = 0;
  // The first item may be a separator or disabled.
  if (!CanSelect(0)) MoveSelection(1);
}

void ListControl::ReloadTitle() {
  const auto hold = HoldPopupTimers();
  SetTitle(Cut(LoadString(list_.title), ui().screen.columns() - kTitleMargin));
}

Text ListControl::LoadString(EFI_STRING_ID id) const {
  return id == 0 ? Text() : ui().engine.strings.GetHiiString(list_.handle, id).value_or(Text());
}

bool ListControl::CanSelect(size_t index) const {
  // Hidden items have no entry in `texts_`, so this turns them down too.
  if (index >= texts_.size()) return false;
  return items()[index].StringId != kSeparatorId && items()[index].Kind != ListItemKind::kDisabled;
}

void ListControl::Select(size_t index) {
  if (!CanSelect(index)) return;
  selected_ = index;
  const int item = static_cast<int>(index);
  const int past_window = top_ + window_rows();
  if (item >= top_ && item < past_window) return;
  // A step down scrolls by one; a leap puts the item first where enough items follow it.
  const bool ends_window = item == past_window || (item > past_window && item + window_rows() > shown_count());
  // With 20 items and 5 rows from item 0, item 5 moves the top to 1 and item 12 to 12. Item 17 has
  // too few items after it, so it goes to the last row, with the top at 13.
  top_ = ends_window ? item - window_rows() + 1 : item;
}

void ListControl::MoveSelection(size_t step) {
  // A step of size - 1 goes back by one: from item 1 of 5, (1 + 4) % 5 = 0. The loop ends before
  // it returns to the start, and with no items it does not run, so there is no division by zero.
  for (size_t steps = 1; steps < texts_.size(); ++steps) {
    const size_t index = (selected_ + steps * step) % texts_.size();
    if (CanSelect(index)) return Select(index);
  }
}

void ListControl::HandleAction(const Action& action) {
  if (!action.IsKey()) return;
  switch (action.code) {
    case KeyAction::kUp: return MoveSelection(texts_.size() - 1);
    case KeyAction::kDown: return MoveSelection(1);
    case KeyAction::kSelect:
      if (CanSelect(selected_)) Report(selected_);
      return;
    case KeyAction::kEscape: return Report(std::nullopt);
    default: return HandleHotKey(action.key);
  }
}

void ListControl::HandleHotKey(const KEY_CODE_DATA& key) {
  for (size_t offset = 0; offset < items().size(); ++offset) {
    // The search starts at the selected item and wraps. A kHidden item works by its hot key
    // although Select ignores it, while a kExitKey item is passed over here.
    const size_t index = (selected_ + offset) % items().size();
    const LIST_ITEM& item = items()[index];
    if (!IsHotKeyOf(item, key) || (item.Kind != ListItemKind::kHidden && !CanSelect(index))) continue;
    Select(index);
    // Must come last: the callback may replace the items, and `item` would then refer to freed
    // memory.
    return Report(index);
  }
}

void ListControl::Report(std::optional<size_t> index) {
  if (on_choice) on_choice(index);
}

void ListControl::Draw() {
  PopupFrame::Draw();
  for (int i = 0; i < window_rows(); ++i) DrawItem(top_ + i, bounds().y + 1 + i);
  if (HasScrollBar()) DrawScrollBar();
}

void ListControl::DrawItem(size_t index, int row) {
  const Rect& box = bounds();
  const LIST_ITEM& item = items()[index];
  // The separator ends before the column of the scroll bar.
  if (item.StringId == kSeparatorId) return DrawSeparator(row, HasScrollBar() ? box.width - 2 : box.width);
  uint8_t colors = index == selected_ ? kHighlightAttribute : attribute();
  if (item.Kind == ListItemKind::kDisabled) colors = background() | EFI_LIGHTGRAY;
  const int room = box.width - kSidePadding - (HasScrollBar() ? 1 : 0);
  ui().painter.DrawStringAt({box.x + 2, row}, Shortened(texts_[index], room), colors);
}

void ListControl::DrawScrollBar() {
  const Rect& box = bounds();
  const int rows = window_rows();
  // Rows of the window; the arrows take the first and the last.
  const int thumb_start = std::min(1 + top_ * rows / shown_count(), rows - 2);
  // With 20 items and 10 rows from item 0, the thumb covers rows 1 to 4. It has at least one row,
  // even in a very long list.
  const int thumb_end = std::max(1 + (top_ + rows - 1) * rows / shown_count(), thumb_start + 1);
  for (int i = 0; i < rows; ++i) {
    TextView glyph = i >= thumb_start && i < thumb_end ? u"█" : u"░";
    if (i == 0) glyph = u"▲";
    if (i == rows - 1) glyph = u"▼";
    ui().painter.DrawStringAt({box.x + box.width - 2, box.y + 1 + i}, glyph, attribute());
  }
}

}  // namespace vantrel::textui
