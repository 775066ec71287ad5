#include "app/forms/question_list.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/forms/question_actions.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using namespace gui;

// Kept free for the scroll thumb.
constexpr int kThumbRoom = theme::kGrid;

QuestionRow::Widths WidthsFor(int list_width) { return {list_width - kThumbRoom, list_width * 2 / 5}; }

}  // namespace

QuestionList::QuestionList(Page& page, CControl& container, const Rect& frame, Callbacks callbacks)
    : page_(page),
      list_(Add<CVerticalListContainer>(container, At(frame.x, frame.y, frame.width, frame.height))),
      widths_(WidthsFor(frame.width)),
      callbacks_(std::move(callbacks)) {}

void QuestionList::SetControls(std::vector<ControlPtr> controls) {
  controls_ = std::move(controls);
  rows_.clear();
  focused_row_ = 0;
  list_.scroll_area().ScrollTo({});
  Refresh();
}

void QuestionList::Refresh() {
  Runtime& runtime = page_.session().runtime();
  const gui::ViewRef focused = page_.FocusedView();
  const bool had_focus =
      focused && std::ranges::any_of(rows_, [&](auto& row) { return focused->IsInside(row->view()); });
  {
    const auto batch = runtime.BatchLayout();
    std::vector<FormItem> items = ListFormItems(page_.session(), controls_);
    const auto fits = [](const FormItem& item, const auto& row) { return item.source == row->item().source; };
    if (std::ranges::equal(items, rows_, fits)) {
      for (size_t i = 0; i < items.size(); ++i) rows_[i]->set_item(std::move(items[i]));
      for (const auto& row : std::vector(rows_)) row->Refresh();
    } else {
      Rebuild(std::move(items));
    }
  }
  page_.UpdateFocusOrder();
  // The row may have gone, or have been hidden or greyed.
  const bool keeps_focus = focused_row_ < rows_.size() && rows_[focused_row_]->FocusTarget() && focused &&
                           focused->IsInside(rows_[focused_row_]->view());
  if (had_focus && !keeps_focus) FocusRow(focused_row_);
  // The row that keeps the focus may have changed its help, or the language may have changed under it.
  if (keeps_focus && callbacks_.show_help) callbacks_.show_help(HelpOf(page_.session(), rows_[focused_row_]->item()));
}

void QuestionList::Rebuild(std::vector<FormItem> items) {
  // The focus stays with its question, however many generated rows have come or gone above it.
  if (focused_row_ < rows_.size()) {
    const ControlPtr source = rows_[focused_row_]->item().source;
    const size_t instance = focused_row_ - FindRow(*source).value_or(focused_row_);
    const size_t first = std::ranges::find(items, source, &FormItem::source) - items.begin();
    if (first < items.size()) focused_row_ = first + instance;
  }
  const size_t focused_row = focused_row_;
  rows_.clear();
  editor_is_open_ = false;
  for (FormItem& item : items) {
    const auto handler = [this, position = rows_.size()](ControlEvent& event) { OnRowEvent(position, event); };
    const auto row = std::make_shared<QuestionRow>(page_.session(), list_, std::move(item), widths_, handler);
    rows_.push_back(row);
    // Filled in while its views are still in the processor's cache, which a second walk of a long form would not find.
    row->Refresh();
  }
  focused_row_ = focused_row;
}

void QuestionList::Tick() {
  Runtime& runtime = page_.session().runtime();
  if (editor_is_open_ || !runtime.transitions().PageTransitionDone()) return;
  std::shared_ptr<QuestionRow> previous;
  for (const auto& row : std::vector(rows_)) {
    row->Tick();
    // A periodic action is how a driver keeps the text above it up to date.
    if (previous && row->item().control->type == engine::ControlType::kAction) previous->Refresh();
    previous = row;
  }
}

std::optional<size_t> QuestionList::FindRow(const engine::Control& control) const {
  const auto row = std::ranges::find(rows_, &control, [](const auto& row) { return row->item().source.get(); });
  return row == rows_.end() ? std::nullopt : std::optional<size_t>(row - rows_.begin());
}

bool QuestionList::FocusRow(size_t position) {
  position = std::min(position, rows_.size());
  CView* target = nullptr;
  for (size_t i = position; i < rows_.size() && !target; ++i) target = rows_[i]->FocusTarget();
  for (size_t i = position; i > 0 && !target; --i) target = rows_[i - 1]->FocusTarget();
  if (!target) return false;
  page_.Focus(target);
  // A form opens at its top, even if only texts stand there.
  if (position == 0) return true;
  page_.session().runtime().layouts().Flush();
  list_.scroll_area().Reveal(target->GetControlledAncestor()->GetBounds(), 0, CScrollArea::Motion::kAtOnce);
  return true;
}

void QuestionList::OnRowEvent(size_t position, const ControlEvent& event) {
  if (position >= rows_.size()) return;
  switch (event.code) {
    case EventCode::kFocusMoved: {
      const bool entered = std::holds_alternative<std::monostate>(event.value);
      if (entered) focused_row_ = position;
      if (callbacks_.show_help)
        callbacks_.show_help(entered ? HelpOf(page_.session(), rows_[position]->item()) : Text());
      return;
    }
    case EventCode::kPauseRefresh: editor_is_open_ = true; return;
    case EventCode::kResumeRefresh: editor_is_open_ = false; return;
    case EventCode::kActivate: return Activate(position, event.value);
    default: return;
  }
}

void QuestionList::Activate(size_t position, const ControlValue& value) {
  Session& session = page_.session();
  const std::weak_ptr<QuestionRow> row = rows_[position];
  const FormItem item = rows_[position]->item();
  engine::PageIndex next = engine::kNoPage;
  if (std::holds_alternative<std::monostate>(value)) {
    next = ActivateItem(session, item);
  } else {
    IgnoreStatus(ChangeValue(session, item, value),
                 "a change that fails or is refused is shown by the row's refresh below");
  }
  if (next != engine::kNoPage && callbacks_.go_to) return callbacks_.go_to(next);
  // The field may still show an entry that was turned down.
  if (const auto edited = row.lock()) edited->Refresh(true);
  session.RefreshCurrentPage();
}

}  // namespace vantrel::app
