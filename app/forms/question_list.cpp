#include "app/forms/question_list.h"

#include <algorithm>
#include <climits>

#include "app/core/session.h"
#include "app/forms/question_actions.h"
#include "engine/forms/special_controls.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using namespace gui;

// Kept free for the scroll thumb.
constexpr int kThumbRoom = theme::kGrid;
// A form of a few screens is made whole, so that it scrolls exactly as far as its rows reach. Beyond that the rows
// that are not made are taken to be of one line each, and the thumb may change a little as they are made.
constexpr size_t kWholeFormRows = 64;
// A row that takes the focus this many screens or fewer past the made rows has every row up to it made: the sight
// that shows it would reach back to the made ones.
constexpr int64_t kNearScreens = 2;

QuestionRow::Widths WidthsFor(int list_width) { return {list_width - kThumbRoom, list_width * 2 / 5}; }

}  // namespace

QuestionList::QuestionList(Page& page, CControl& container, const Rect& frame, Callbacks callbacks)
    : page_(page),
      list_(Add<CVerticalListContainer>(container, At(frame))),
      widths_(WidthsFor(frame.width)),
      callbacks_(std::move(callbacks)) {
  // Keys that go past the made rows make more, and so do the pointer and the slides as they scroll.
  list_.SetReach({
      .make = [this](int top, int bottom) { return MakeSight(top, bottom); },
      .stands_in = [this](const CView& item) { return IsStandIn(item); },
      .fill = [this](CView& stand_in, bool from_first) { return Fill(stand_in, from_first); },
      .end = [this] { MakeEnd(); },
  });
  list_.items().AddObserver(ViewEvent::kY, [this] { MakeSight(-list_.items().GetY(), SightBottom()); });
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

void QuestionList::DropRows() {
  rows_.clear();
  ticking_rows_known_ = false;
  for (const Hole& hole : holes_) hole.view->RemoveFromParent();
  holes_.clear();
}

void QuestionList::Clear() {
  list_.view().Invalidate();
  DropRows();
  items_.clear();
  held_controls_.reset();
  controls_ = {};
  listed_ = 0;
  unlisted_ = 0;
  periodic_control_ = 0;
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
  DropRows();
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
  // The rows may be given other controls.
  ticking_rows_known_ = false;
  const gui::CViewRef focused = page_.FocusedView();
  const bool had_focus =
      focused && std::ranges::any_of(rows_, [&](auto& row) { return row && focused->IsInside(row->view()); });
  {
    const auto batch = runtime.BatchLayout();
    if (!rows_.empty() && !generates_) {
      // The same controls give the same items, of which only the made rows need their prompts read again.
      for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i]) continue;
        FormItem& item = items_[i];
        item.named = false;
        NameFormItem(page_.session(), item);
        rows_[i]->set_item(item);
      }
      RefreshRows();
    } else {
      // The rows that are not made read their prompts when they are, and the controls not listed yet are listed when
      // their rows are made.
      // The items that holes stand for are named as their rows are made.
      std::vector<FormItem> items = ListFormItems(page_.session(), std::span(controls_).first(listed_),
                                                  holes_.empty() ? rows_.size() : 0, &generates_);
      const auto same_source = [](const FormItem& a, const FormItem& b) { return a.source == b.source; };
      if (!rows_.empty() && std::ranges::equal(items, items_, same_source)) {
        items_ = std::move(items);
        for (size_t i = 0; i < rows_.size(); ++i) {
          if (!rows_[i]) continue;
          NameFormItem(page_.session(), items_[i]);
          rows_[i]->set_item(items_[i]);
        }
        RefreshRows();
      } else {
        Rebuild(std::move(items));
      }
    }
  }
  page_.UpdateFocusOrder();
  // The row may have gone, or have been hidden or greyed.
  const bool keeps_focus = focused_row_ < rows_.size() && rows_[focused_row_] && rows_[focused_row_]->FocusTarget() &&
                           focused && focused->IsInside(rows_[focused_row_]->view());
  if (had_focus && !keeps_focus) FocusRow(focused_row_);
  // The row that keeps the focus may have changed its help, or the language may have changed under it.
  if (keeps_focus && callbacks_.show_help) callbacks_.show_help(HelpOf(page_.session(), rows_[focused_row_]->item()));
}

void QuestionList::RefreshRows() {
  for (const auto& row : std::vector(rows_)) {
    if (row) row->Refresh();
  }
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
  DropRows();
  items_ = std::move(items);
  editor_is_open_ = false;
  if (!rest_) rest_ = &list_.items().AddChild();
  rest_->SetHeight(0);
  // The count of items is known once a form that may be short is listed whole.
  if (ItemCount() <= kWholeFormRows) ListThrough(SIZE_MAX);
  const bool whole = listed_ == controls_.size() && items_.size() <= kWholeFormRows;
  while (periodic_control_ < controls_.size() && listed_ <= periodic_control_) ListThrough(items_.size());
  // The list is scrolled back as far as the rows dropped leave it: what is in sight then is made.
  page_.session().runtime().layouts().Flush();
  MakeRows(whole ? INT_MAX : SightBottom());
  // The row that keeps the focus is made, whether it is in sight or not, and so is each periodic action, which only
  // its row's ticks call. Far down, they are made where they stand, and holes stand for the rows passed over.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].control->periodic_action()) RowAt(i);
  }
  // A question that has gone leaves the focus to look back from the last row.
  ListThrough(focused_row_);
  if (!items_.empty()) RowAt(std::min(focused_row_, items_.size() - 1));
  if (rest_) SizeRest();
}

bool QuestionList::ListThrough(size_t position) {
  ListControls(controls_.size(), position);
  return position < items_.size();
}

void QuestionList::ListControls(size_t end, size_t position) {
  if (listed_ >= end || items_.size() > position) return;
  MakeRoom(position == SIZE_MAX ? end - listed_ : std::min(end - listed_, position + 1 - items_.size()));
  engine::TemplateFinder templates(page_.session().engine());
  while (items_.size() <= position && listed_ < end) {
    const ControlPtr& control = controls_[listed_++];
    if (!GivesItems(*control)) continue;
    --unlisted_;
    AppendFormItems(page_.session(), templates, control, items_, 0, &generates_);
  }
}

void QuestionList::MakeRoom(size_t controls) {
  // Where the items grow one by one, the vector makes its room as it goes.
  const size_t room = items_.size() + std::min(controls, unlisted_);
  if (room > 2 * items_.capacity()) items_.reserve(room);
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
  while ((reached < bottom || rows_.size() < count) && ListThrough(rows_.size())) {
    reached += MakeRow(rows_.size(), nullptr);
  }
  if (rows_.size() == before) return false;
  rest_->BringToFront();
  ListThrough(rows_.size());
  SizeRest();
  page_.UpdateFocusOrder();
  return true;
}

int QuestionList::MakeRow(size_t position, CView* before) {
  FormItem& item = items_[position];
  NameFormItem(page_.session(), item);
  // Not heard while it is being made.
  if (position >= rows_.size()) rows_.resize(position + 1);
  const auto row = std::make_shared<QuestionRow>(page_.session(), list_, item, widths_, HandlersFor(position));
  rows_[position] = row;
  ticking_rows_known_ = false;
  if (before) row->view().PlaceBefore(*before);
  // Filled in while its views are still in the processor's cache.
  row->Refresh();
  if (!row->view().IsVisible()) return 0;
  const int height = row->view().GetHeight();
  if (height >= page_.session().runtime().ScaleY(theme::kControlHeight) && (row_height_ == 0 || height < row_height_)) {
    row_height_ = height;
  }
  return height;
}

int QuestionList::RowHeight() const {
  return row_height_ ? row_height_ : page_.session().runtime().ScaleY(theme::kControlHeight + theme::kGrid);
}

void QuestionList::SizeRest() {
  const size_t left = ItemCount() - rows_.size();
  if (left == 0) {
    rest_->RemoveFromParent();
    rest_ = {};
    return;
  }
  rest_->SetHeight(static_cast<int>(left) * RowHeight());
}

bool QuestionList::IsStandIn(const CView& item) const {
  if (item.GetController()) return false;
  return rest_ == &item || std::ranges::any_of(holes_, [&](const Hole& hole) { return hole.view == &item; });
}

bool QuestionList::RestToHole() {
  if (!rest_) return false;
  items_.reserve(ItemCount());
  ListThrough(SIZE_MAX);
  const size_t first = rows_.size();
  if (items_.size() == first) {
    SizeRest();
    return false;
  }
  rows_.resize(items_.size());
  holes_.push_back({first, items_.size() - first, rest_});
  rest_->SetHeight(static_cast<int>(items_.size() - first) * RowHeight());
  rest_ = {};
  return true;
}

void QuestionList::FillHole(size_t index, size_t from, bool forward, int until) {
  CRuntime& runtime = page_.session().runtime();
  const auto batch = runtime.BatchLayout();
  runtime.layouts().Flush();
  const Hole hole = holes_[index];
  holes_.erase(holes_.begin() + static_cast<ptrdiff_t>(index));
  CView& view = *hole.view;
  const int height = view.GetHeight();
  // What `count` of its items take of the hole.
  const auto share = [&](size_t count) {
    return static_cast<int>(static_cast<int64_t>(height) * static_cast<int64_t>(count) /
                            static_cast<int64_t>(hole.count));
  };
  const size_t end = hole.first + hole.count;
  // The rows after the hole that are in sight stay where they are, however high the rows made turn out.
  CView* const after = view.GetNextSibling();
  const bool steady = after && after->GetY() < SightBottom();
  const int was = after ? after->GetY() : 0;
  // The rows made are those from `made` to `past`.
  size_t made = from;
  size_t past = from;
  if (forward) {
    int reached = view.GetY() + share(from - hole.first);
    while (past < end && (past == from || reached < until)) reached += MakeRow(past++, &view);
  } else {
    CView* next = view.GetNextSibling();
    int reached = 0;
    made = past = end;
    while (made > hole.first && (made == end || reached < until)) {
      reached += MakeRow(--made, next);
      next = &rows_[made]->view();
    }
  }
  // What is left stands before the rows and after them. The view itself keeps its place on the side that it was
  // filled from.
  std::vector<Hole> left;
  bool kept = false;
  if (made > hole.first) {
    CView* before = &view;
    if (forward) {
      before = &list_.items().AddChild();
      before->PlaceBefore(rows_[made]->view());
    } else {
      kept = true;
    }
    before->SetHeight(share(made - hole.first));
    left.push_back({hole.first, made - hole.first, before});
  }
  if (past < end) {
    // Only a search from the first row leaves one after them, and then the view is still free.
    view.SetHeight(height - share(past - hole.first));
    left.push_back({past, end - past, &view});
    kept = true;
  }
  if (!kept) view.RemoveFromParent();
  holes_.insert(holes_.begin() + static_cast<ptrdiff_t>(index), left.begin(), left.end());
  list_.items().ArrangeChildren();
  page_.UpdateFocusOrder();
  if (!steady) return;
  runtime.layouts().Flush();
  if (const int moved = after->GetY() - was; moved != 0) list_.scroll_area().MoveContent({0, -moved});
}

bool QuestionList::MakeSight(int top, int bottom) {
  CRuntime& runtime = page_.session().runtime();
  runtime.layouts().Flush();
  // Rows are made on from the last made one as far as a screen back from the sight; a jump further makes only those
  // where it lands.
  bool made = false;
  if (rest_ && rest_->GetY() < top - SightHeight()) {
    made = RestToHole();
    runtime.layouts().Flush();
  }
  made = MakeRows(bottom) || made;
  for (size_t i = 0; i < holes_.size();) {
    const CView& view = *holes_[i].view;
    const Rect frame = view.GetFrame();
    if (!view.IsVisible() || frame.Bottom() <= top || frame.y >= bottom || frame.height == 0) {
      ++i;
      continue;
    }
    const Hole& hole = holes_[i];
    const auto skipped = static_cast<size_t>(static_cast<int64_t>(std::max(top - frame.y, 0)) *
                                             static_cast<int64_t>(hole.count) / frame.height);
    FillHole(i, hole.first + std::min(skipped, hole.count - 1), true, bottom);
    made = true;
    runtime.layouts().Flush();
    // The holes before it are as they were.
    i = 0;
  }
  return made;
}

void QuestionList::MakeEnd() {
  RestToHole();
  if (holes_.empty()) return;
  page_.session().runtime().layouts().Flush();
  // The rows after the last hole, up to a screen of them.
  const int tail = list_.items().GetHeight() - holes_.back().view->GetFrame().Bottom();
  if (tail < SightHeight()) FillHole(holes_.size() - 1, 0, false, SightHeight() - tail);
}

bool QuestionList::Fill(CView& stand_in, bool from_first) {
  if (rest_ == &stand_in) {
    if (from_first) return MakeRows(0, 0, true);
    if (!RestToHole()) return false;
  }
  page_.session().runtime().layouts().Flush();
  const auto hole = std::ranges::find_if(holes_, [&](const Hole& hole) { return hole.view == &stand_in; });
  if (hole == holes_.end()) return false;
  const auto index = static_cast<size_t>(hole - holes_.begin());
  if (from_first) {
    FillHole(index, hole->first, true, stand_in.GetY() + SightHeight());
    return true;
  }
  FillHole(index, 0, false, SightHeight());
  return true;
}

bool QuestionList::JumpTo(size_t position) {
  if (!rest_ || position < rows_.size() || !ListThrough(position)) return false;
  const size_t first = rows_.size();
  if (static_cast<int64_t>(position - first) * RowHeight() <= kNearScreens * SightHeight()) return false;
  CRuntime& runtime = page_.session().runtime();
  const auto batch = runtime.BatchLayout();
  CView& view = list_.items().AddChild();
  view.PlaceBefore(*rest_);
  view.SetHeight(static_cast<int>(position - first) * RowHeight());
  holes_.push_back({first, position - first, &view});
  MakeRow(position, rest_.get());
  ListThrough(rows_.size());
  SizeRest();
  page_.UpdateFocusOrder();
  return true;
}

QuestionRow& QuestionList::RowAt(size_t position) {
  if (position >= rows_.size() && !JumpTo(position)) MakeRows(0, position);
  if (!rows_[position]) {
    const auto hole = std::ranges::find_if(
        holes_, [&](const Hole& hole) { return position >= hole.first && position < hole.first + hole.count; });
    const auto index = static_cast<size_t>(hole - holes_.begin());
    // A search that goes back up comes to a hole at its last row: a screen of rows is made at once, not one at a time.
    if (position + 1 == hole->first + hole->count) {
      FillHole(index, 0, false, SightHeight());
    } else {
      FillHole(index, position, true, 0);
    }
  }
  return *rows_[position];
}

void QuestionList::Tick() {
  CRuntime& runtime = page_.session().runtime();
  if (editor_is_open_ || !runtime.transitions().PageTransitionDone()) return;
  if (!ticking_rows_known_) FindTickingRows();
  // Held, with the row above each: a driver that a row calls may have the list rebuilt.
  struct Ticked {
    std::shared_ptr<QuestionRow> row;
    std::shared_ptr<QuestionRow> above;
  };
  std::vector<Ticked> ticked;
  ticked.reserve(ticking_rows_.size());
  for (const size_t position : ticking_rows_) {
    ticked.push_back({rows_[position], position > 0 ? rows_[position - 1] : nullptr});
  }
  for (const auto& [row, above] : ticked) {
    row->Tick();
    // A periodic action is how a driver keeps the text above it up to date.
    if (above && row->item().control->type == engine::ControlType::kAction) above->Refresh();
  }
}

void QuestionList::FindTickingRows() {
  ticking_rows_.clear();
  for (size_t position = 0; position < rows_.size(); ++position) {
    const auto& row = rows_[position];
    if (row && (row->Ticks() || row->item().control->type == engine::ControlType::kAction)) {
      ticking_rows_.push_back(position);
    }
  }
  ticking_rows_known_ = true;
}

std::optional<size_t> QuestionList::FindRow(const engine::Control& control) {
  // Found among the controls first: those before it are listed in one go, and those after it not at all.
  for (auto at = controls_.begin();
       (at = std::find_if(at, controls_.end(), [&](const ControlPtr& each) { return each.get() == &control; })) !=
       controls_.end();
       ++at) {
    const auto index = static_cast<size_t>(at - controls_.begin());
    if (index < listed_) {
      const auto item = std::ranges::find(items_, &control, [](const FormItem& item) { return item.source.get(); });
      if (item != items_.end()) return static_cast<size_t>(item - items_.begin());
      continue;
    }
    MakeRoom(index + 1 - listed_);
    ListControls(index);
    const size_t first = items_.size();
    ListControls(index + 1);
    if (first < items_.size()) return first;
  }
  return std::nullopt;
}

bool QuestionList::FocusRow(size_t position) {
  ListThrough(position);
  position = std::min(position, items_.size());
  CView* target = nullptr;
  for (size_t i = position; !target && ListThrough(i); ++i) target = RowAt(i).FocusTarget();
  for (size_t i = std::min(position, rows_.size()); i > 0 && !target; --i) target = RowAt(i - 1).FocusTarget();
  if (!target) return false;
  page_.Focus(target);
  // A form opens at its top, even if only texts stand there.
  if (position == 0) return true;
  page_.session().runtime().layouts().Flush();
  list_.scroll_area().Reveal(target->GetControlledAncestor()->GetBounds(), 0, CScrollArea::Motion::kAtOnce);
  return true;
}

// A row that is still being built, or one that is gone, is not heard. Each handler holds no more than the list and the
// position, which a function keeps in place: a control copies its handler each time it calls it, at every move of the
// focus, and each row keeps four.
QuestionRow::Handlers QuestionList::HandlersFor(size_t position) {
  return {
      .focus_moved =
          [this, position](bool entered) {
            if (IsListed(position)) OnFocusMoved(position, entered);
          },
      .activate =
          [this, position] {
            if (IsListed(position)) Activate(position, ControlValue());
          },
      .change =
          [this, position](const ControlValue& value) {
            if (IsListed(position)) Activate(position, value);
          },
      .editing =
          [this, position](bool open) {
            if (IsListed(position)) editor_is_open_ = open;
          },
  };
}

void QuestionList::OnFocusMoved(size_t position, bool entered) {
  row_has_focus_ = entered;
  if (entered) focused_row_ = position;
  if (!callbacks_.show_help) return;
  if (entered) {
    return callbacks_.show_help(HelpOf(page_.session(), rows_[position]->item()));
  }
  // Where the focus goes on to another row, that row's help takes the place of this one's at once: a help that stays
  // the same is then neither cleared nor laid out again.
  page_.session().runtime().focus().AfterMove([this] {
    if (!row_has_focus_) callbacks_.show_help(Text());
  });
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
