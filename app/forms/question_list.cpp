#include "app/forms/question_list.h"

#include <algorithm>
#include <climits>

#include "app/core/session.h"
#include "app/forms/question_actions.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using namespace gui;

// Kept free for the scroll thumb.
constexpr int kThumbRoom = theme::kGrid;
// A form of a few screens is made whole, so that it scrolls exactly as far as its rows reach. Beyond that the rows
// that are not made are taken to be of one line each, and the thumb may change a little as they are made.
constexpr size_t kWholeFormRows = 64;

QuestionRow::Widths WidthsFor(int list_width) { return {list_width - kThumbRoom, list_width * 2 / 5}; }

}  // namespace

QuestionList::QuestionList(Page& page, CControl& container, const Rect& frame, Callbacks callbacks)
    : page_(page),
      list_(Add<CVerticalListContainer>(container, At(frame))),
      widths_(WidthsFor(frame.width)),
      callbacks_(std::move(callbacks)) {
  // Keys that go past the made rows make more, and so do the pointer and the slides as they scroll.
  list_.SetMoreRows([this](int bottom) { return MakeRows(bottom, 0, true); });
  list_.items().AddObserver(ViewEvent::kY, [this] { MakeRows(SightBottom()); });
}

int QuestionList::SightBottom() const {
  // The rows that come into sight as the list scrolls on are made in the pass that moves it, before it is drawn.
  return -list_.items().GetY() + list_.scroll_area().view().GetHeight();
}

void QuestionList::SetControls(const engine::PageControls& controls) {
  Show(controls.Share(), controls.shown(), controls.last_periodic_action());
}

void QuestionList::SetControls(std::span<const ControlPtr> controls) {
  size_t shown = 0;
  size_t periodic_control = controls.size();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (GivesItems(*controls[i])) ++shown;
    if (controls[i]->periodic_action()) periodic_control = i;
  }
  Show(std::make_shared<const std::vector<ControlPtr>>(controls.begin(), controls.end()), shown, periodic_control);
}

void QuestionList::Clear() {
  list_.view().Invalidate();
  rows_.clear();
  items_.clear();
  held_controls_.reset();
  controls_ = {};
  listed_ = 0;
  unlisted_ = 0;
  periodic_control_ = 0;
  last_periodic_action_ = 0;
  generates_ = true;
  editor_is_open_ = false;
  focused_row_ = 0;
}

bool QuestionList::Shows(std::span<const ControlPtr> controls) const {
  // A form's own list, shared, is the same one without comparing each of its controls.
  if (controls.data() == controls_.data() && controls.size() == controls_.size()) return true;
  return std::ranges::equal(controls, controls_);
}

void QuestionList::Show(std::shared_ptr<const std::vector<ControlPtr>> controls, size_t shown,
                        size_t periodic_control) {
  list_.view().Invalidate();
  rows_.clear();
  items_.clear();
  held_controls_ = std::move(controls);
  controls_ = held_controls_ ? std::span(*held_controls_) : std::span<const ControlPtr>();
  listed_ = 0;
  unlisted_ = shown;
  periodic_control_ = periodic_control;
  generates_ = true;
  focused_row_ = 0;
  list_.scroll_area().ScrollTo({});
  Refresh();
}

void QuestionList::Refresh() {
  CRuntime& runtime = page_.session().runtime();
  const gui::CViewRef focused = page_.FocusedView();
  const bool had_focus =
      focused && std::ranges::any_of(rows_, [&](auto& row) { return focused->IsInside(row->view()); });
  {
    const auto batch = runtime.BatchLayout();
    if (!rows_.empty() && !generates_) {
      // The same controls give the same items, of which only the made rows need their prompts read again.
      for (size_t i = 0; i < rows_.size(); ++i) {
        FormItem& item = items_[i];
        item.named = false;
        NameFormItem(page_.session(), item);
        rows_[i]->set_item(item);
      }
      RefreshRows();
    } else {
      // The rows that are not made read their prompts when they are, and the controls not listed yet are listed when
      // their rows are made.
      std::vector<FormItem> items =
          ListFormItems(page_.session(), std::span(controls_).first(listed_), rows_.size(), &generates_);
      const auto same_source = [](const FormItem& a, const FormItem& b) { return a.source == b.source; };
      if (!rows_.empty() && std::ranges::equal(items, items_, same_source)) {
        items_ = std::move(items);
        for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->set_item(items_[i]);
        RefreshRows();
      } else {
        Rebuild(std::move(items));
      }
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

void QuestionList::RefreshRows() {
  for (const auto& row : std::vector(rows_)) row->Refresh();
}

void QuestionList::Rebuild(std::vector<FormItem> items) {
  // The focus stays with its question, however many generated rows have come or gone above it.
  if (focused_row_ < items_.size()) {
    const ControlPtr source = items_[focused_row_].source;
    const size_t instance = focused_row_ - (std::ranges::find(items_, source, &FormItem::source) - items_.begin());
    const size_t first = std::ranges::find(items, source, &FormItem::source) - items.begin();
    if (first < items.size()) focused_row_ = first + instance;
  }
  // Every row is made anew, so the whole list is repainted: said once, before each view of each row that goes or
  // comes says so again.
  list_.view().Invalidate();
  rows_.clear();
  items_ = std::move(items);
  editor_is_open_ = false;
  if (!rest_) rest_ = &list_.items().AddChild();
  rest_->SetHeight(0);
  // The count of items is known once a form that may be short is listed whole.
  if (ItemCount() <= kWholeFormRows) ListThrough(SIZE_MAX);
  const bool whole = listed_ == controls_.size() && items_.size() <= kWholeFormRows;
  while (periodic_control_ < controls_.size() && listed_ <= periodic_control_) ListThrough(items_.size());
  last_periodic_action_ = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].control->periodic_action()) last_periodic_action_ = i;
  }
  // The row that keeps the focus is made, whether it is in sight or not.
  MakeRows(whole ? INT_MAX : SightBottom(), std::max(focused_row_, last_periodic_action_));
  if (rest_) SizeRest();
}

bool QuestionList::ListThrough(size_t position) {
  while (items_.size() <= position && listed_ < controls_.size()) {
    const ControlPtr& control = controls_[listed_++];
    if (!GivesItems(*control)) continue;
    --unlisted_;
    AppendFormItems(page_.session(), control, items_, 0, &generates_);
  }
  return position < items_.size();
}

bool QuestionList::MakeRows(int bottom, size_t through, bool at_least_one) {
  if (!rest_) return false;
  if (!ListThrough(rows_.size())) {
    // The controls left gave no items after all.
    SizeRest();
    return false;
  }
  CRuntime& runtime = page_.session().runtime();
  const auto batch = runtime.BatchLayout();
  // Where the made rows end.
  runtime.layouts().Flush();
  int reached = rest_->GetY();
  // More than one row at a time, so that a search for a row that can take the focus does not start over for each.
  if (at_least_one) bottom = std::max(bottom, reached + list_.scroll_area().view().GetHeight());
  const size_t count = std::max(through + 1, rows_.size() + (at_least_one ? 1 : 0));
  const size_t before = rows_.size();
  const int one_line = runtime.ScaleY(theme::kControlHeight);
  while ((reached < bottom || rows_.size() < count) && ListThrough(rows_.size())) {
    FormItem& item = items_[rows_.size()];
    NameFormItem(page_.session(), item);
    const auto row = std::make_shared<QuestionRow>(page_.session(), list_, item, widths_, HandlersFor(rows_.size()));
    rows_.push_back(row);
    // Filled in while its views are still in the processor's cache.
    row->Refresh();
    if (!row->view().IsVisible()) continue;
    const int height = row->view().GetHeight();
    reached += height;
    if (height >= one_line && (row_height_ == 0 || height < row_height_)) row_height_ = height;
  }
  if (rows_.size() == before) return false;
  rest_->BringToFront();
  ListThrough(rows_.size());
  SizeRest();
  page_.UpdateFocusOrder();
  return true;
}

void QuestionList::SizeRest() {
  const size_t left = ItemCount() - rows_.size();
  if (left == 0) {
    rest_->RemoveFromParent();
    rest_ = {};
    return;
  }
  const int row = row_height_ ? row_height_ : page_.session().runtime().ScaleY(theme::kControlHeight + theme::kGrid);
  rest_->SetHeight(static_cast<int>(left) * row);
}

QuestionRow& QuestionList::RowAt(size_t position) {
  if (position >= rows_.size()) MakeRows(0, position);
  return *rows_[position];
}

void QuestionList::Tick() {
  CRuntime& runtime = page_.session().runtime();
  if (editor_is_open_ || !runtime.transitions().PageTransitionDone()) return;
  std::shared_ptr<QuestionRow> previous;
  for (const auto& row : std::vector(rows_)) {
    row->Tick();
    // A periodic action is how a driver keeps the text above it up to date.
    if (previous && row->item().control->type == engine::ControlType::kAction) previous->Refresh();
    previous = row;
  }
}

std::optional<size_t> QuestionList::FindRow(const engine::Control& control) {
  for (size_t i = 0; ListThrough(i); ++i) {
    if (items_[i].source.get() == &control) return i;
  }
  return std::nullopt;
}

bool QuestionList::FocusRow(size_t position) {
  ListThrough(position);
  position = std::min(position, items_.size());
  CView* target = nullptr;
  for (size_t i = position; !target && ListThrough(i); ++i) target = RowAt(i).FocusTarget();
  for (size_t i = std::min(position, rows_.size()); i > 0 && !target; --i) target = rows_[i - 1]->FocusTarget();
  if (!target) return false;
  page_.Focus(target);
  // A form opens at its top, even if only texts stand there.
  if (position == 0) return true;
  page_.session().runtime().layouts().Flush();
  list_.scroll_area().Reveal(target->GetControlledAncestor()->GetBounds(), 0, CScrollArea::Motion::kAtOnce);
  return true;
}

// A row that is still being built, or one that is gone, is not heard.
QuestionRow::Handlers QuestionList::HandlersFor(size_t position) {
  const auto listed = [this, position] { return position < rows_.size(); };
  return {
      .focus_moved =
          [this, listed, position](bool entered) {
            if (listed()) OnFocusMoved(position, entered);
          },
      .activate =
          [this, listed, position] {
            if (listed()) Activate(position, ControlValue());
          },
      .change =
          [this, listed, position](const ControlValue& value) {
            if (listed()) Activate(position, value);
          },
      .editing =
          [this, listed](bool open) {
            if (listed()) editor_is_open_ = open;
          },
  };
}

void QuestionList::OnFocusMoved(size_t position, bool entered) {
  if (entered) focused_row_ = position;
  if (callbacks_.show_help) callbacks_.show_help(entered ? HelpOf(page_.session(), rows_[position]->item()) : Text());
}

// Without a value, the row was pressed.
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
