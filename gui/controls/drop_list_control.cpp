#include "gui/controls/drop_list_control.h"

#include "gui/controls/option_item_control.h"
#include "gui/runtime/runtime.h"
#include "gui/values/option_text.h"

namespace vantrel::gui {
namespace {

constexpr int kMostVisibleRows = 10;
// Between the frame and the rows.
constexpr int kPadding = 4;
// Kept free of rows while there is a scroll thumb.
constexpr int kThumbLane = 14;

}  // namespace

CDropListControl::CDropListControl(CView& view)
    : CControl(view), scroll_area_(content_view().Add<CScrollArea>(Axes::kY)), list_(scroll_area_.view().AddChild()) {
  scroll_area_.SetContent(list_);
  SetContentOffset({kPadding, kPadding});
  appearance().fill = {.normal = theme::kPanel};
  appearance().outline = {.normal = theme::kLine};
  appearance().background = {.focus = theme::kFocused, .hover = theme::kHovered, .hover_focus = theme::kHoveredFocused};
  view.SetFill(true);
  view.SetBorder(true);
  // It lies over the page: the shadow lifts it.
  SetFrameShadow(true);
  UpdateFrameColours(Look::kNormal);
}

void CDropListControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  style.Read(prop::kFitList, fit_list_);
  style.Read(prop::kCloseOnOutsideRelease, close_on_outside_release_);
  style.Read(prop::kOneLineRows, one_line_rows_);
  style.Read(prop::kListText, appearance().text);
  style.Read(prop::kListBackground, appearance().background);
  style.Read(prop::kRowText, row_text_);
  style.Read(prop::kRowBackground, row_background_);
  BuildRows();
}

void CDropListControl::SetValueBuffer(ValueDescription description) {
  CControl::SetValueBuffer(std::move(description));
  BuildRows();
}

void CDropListControl::BuildRows() {
  const auto* options = std::get_if<OptionList>(&GetValueDescription());
  ResizeRows(options ? options->items.size() - (HasStatusEntry(*options) ? 1 : 0) : 0);
  if (!options || rows_.empty()) return list_.SetHeight(0);

  const bool scrolls = !fit_list_ || GetRowCount() > kMostVisibleRows;
  list_.SetWidth(content_view().GetWidth() - (scrolls ? kThumbLane : 0));
  int bottom = 0;
  for (size_t index = 0; index < rows_.size(); ++index) {
    COptionItemControl& row = *rows_[index];
    FillRow(row, ParseOptionText(options->items[index]));
    row.view().SetY(bottom);
    bottom += row.view().GetHeight();
  }
  list_.SetHeight(bottom);
  if (fit_list_) view().SetHeight(GetRow(GetRowsPerPage() - 1).view().GetFrame().Bottom() + 2 * kPadding);
  ShowHighlight(highlight_shown_);
}

void CDropListControl::ResizeRows(size_t count) {
  for (; rows_.size() > count; rows_.pop_back()) rows_.back()->view().RemoveFromParent();
  while (rows_.size() < count) {
    auto& row = list_.Add<COptionItemControl>();
    row.SetValueKind(ValueKind::kText);
    row.SetChoiceCallback([this, index = GetRowCount()] { Choose(index); });
    rows_.push_back(&row);
  }
  if (current_ >= GetRowCount()) current_ = 0;
}

void CDropListControl::FillRow(COptionItemControl& row, OptionText option) {
  Appearance& looks = row.appearance();
  for (const Look look : kAllLooks) {
    looks.text[look] = OrElse(row_text_[look], appearance().text[look]);
    looks.background[look] = OrElse(row_background_[look], appearance().background[look]);
  }
  looks.text.normal = OrElse(option.colour, looks.text.normal);
  looks.background.normal = OrElse(option.background, looks.background.normal);
  ApplyFont(row.label());
  row.label().SetTabStop(runtime().ScaleX(tab_stop_));
  row.view().SetWidth(list_.GetWidth());
  row.SetOneLine(one_line_rows_);
  row.BindValue(std::move(option.text));
  row.SetEnableState(IsEnabled() ? EnableState::kNormal : EnableState::kDisabled);
}

int CDropListControl::GetRowsPerPage() const {
  if (fit_list_) return std::min(GetRowCount(), kMostVisibleRows);
  return std::max(content_view().GetHeight() / GetRow(current_).view().GetHeight(), 1);
}

void CDropListControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  const auto* index = std::get_if<uint64_t>(&GetValue());
  if (!index || GetValueKind() != ValueKind::kOption) return;
  selected_ = static_cast<uint16_t>(*index);
  MoveTo(selected_, CScrollArea::Motion::kAtOnce);
}

void CDropListControl::SetEnableState(EnableState state) {
  const bool changes = state != GetEnableState();
  CControl::SetEnableState(state);
  if (changes) BuildRows();
}

void CDropListControl::ShowHighlight(bool shown) {
  highlight_shown_ = shown;
  if (!rows_.empty()) GetRow(current_).SetHighlighted(shown);
}

void CDropListControl::SetTabStop(int pixels) {
  tab_stop_ = pixels;
  BuildRows();
}

void CDropListControl::MoveTo(int index, CScrollArea::Motion motion) {
  if (index < 0 || index >= GetRowCount()) return;
  GetRow(current_).SetHighlighted(false);
  current_ = index;
  GetRow(current_).SetHighlighted(highlight_shown_);
  ScrollIntoView(scroll_area_, GetRow(current_).view(), 0, motion);
}

// Goes to the far end of the page that begins with the first row out of sight.
void CDropListControl::TurnPage(int direction) {
  scroll_area_.FinishScroll();
  const Rect window = scroll_area_.view().GetBounds();
  for (int index = current_; index >= 0 && index < GetRowCount(); index += direction) {
    const Rect row = GetRow(index).view().GetBounds();
    if (direction < 0 ? row.y < window.y : row.Bottom() > window.Bottom()) {
      return MoveTo(std::clamp(index + direction * (GetRowsPerPage() - 1), 0, GetRowCount() - 1));
    }
  }
}

void CDropListControl::Choose(int index) {
  if (rows_.empty()) return;
  selected_ = index;
  MoveTo(index);
  if (!HasOwner() || !view().IsFocusable()) return;
  if (const auto& take = runtime().services().take_list_choice; take && take(index)) return;
  Notify(on_change, static_cast<uint64_t>(index));
}

void CDropListControl::Cancel() {
  MoveTo(selected_, CScrollArea::Motion::kAtOnce);
  Report(on_back);
}

bool CDropListControl::OnKey(const KeyEvent& key) {
  if (!IsEnabled()) return CControl::OnKey(key);
  const int last = GetRowCount() - 1;
  switch (key.action) {
    case KeyAction::kUp: MoveTo(std::max(current_ - 1, 0)); break;
    case KeyAction::kDown: MoveTo(std::min(current_ + 1, last)); break;
    case KeyAction::kPageUp: TurnPage(-1); break;
    case KeyAction::kPageDown: TurnPage(1); break;
    case KeyAction::kHome: MoveTo(0); break;
    case KeyAction::kEnd: MoveTo(last); break;
    case KeyAction::kSelect: Choose(current_); break;
    case KeyAction::kPlus: Choose(current_ < last ? current_ + 1 : 0); break;
    case KeyAction::kMinus: Choose(current_ > 0 ? current_ - 1 : last); break;
    case KeyAction::kEscape: Cancel(); break;
    case KeyAction::kNext: return CControl::OnKey(key);
    default: return false;
  }
  return true;
}

void CDropListControl::OnPointerUpOutside(const PointerEvent& event) {
  // A press on a row is not one on the list's own view, but it is no reason to close.
  if (event.under && event.under->IsInside(view())) return;
  if (close_on_outside_release_) Report(on_back);
}

void CDropListControl::OnFocusGained() {
  CControl::OnFocusGained();
  ShowHighlight(true);
}

void CDropListControl::OnFocusLost() {
  CControl::OnFocusLost();
  ShowHighlight(false);
}

void CDropListControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (scroll_area_.view().GetWidth() == content_view().GetWidth()) return;
  scroll_area_.view().SetWidth(content_view().GetWidth());
  BuildRows();
}

void CDropListControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  scroll_area_.view().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
