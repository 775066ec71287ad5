#include "gui/runtime/focus_manager.h"

#include <algorithm>

namespace vantrel::gui {
namespace {

template <typename Iterator, typename Predicate>
CView* FindView(Iterator first, Iterator last, Predicate predicate) {
  const auto found = std::find_if(first, last, predicate);
  return found == last ? nullptr : *found;
}

template <typename Iterator, typename Predicate>
CView* FindViewAfter(Iterator first, Iterator last, const CView* view, Predicate predicate) {
  const auto place = std::find(first, last, view);
  return place == last ? nullptr : FindView(std::next(place), last, predicate);
}

bool Holds(std::span<CView* const> views, const CView* view) { return std::ranges::find(views, view) != views.end(); }

}  // namespace

// The mark is kept in the view, so that listing the rows of a long page needs no search.
bool CFocusManager::IsListed(const CView* view) {
  return view && !view->IsRemoved() && view->focus_entry_ != CView::FocusEntry::kUnlisted;
}

bool CFocusManager::IsEnabled(const CView* view) {
  return IsListed(view) && view->focus_entry_ == CView::FocusEntry::kEnabled;
}

void CFocusManager::AddFocusable(CView& view, bool enabled) {
  if (view.IsRemoved()) return;
  if (!IsListed(&view)) order_.push_back(&view);
  view.focus_entry_ = enabled ? CView::FocusEntry::kEnabled : CView::FocusEntry::kDisabled;
}

void CFocusManager::InsertFocusable(const CView& after, std::span<CView* const> views) {
  if (!IsListed(&after) || Holds(views, &after)) return;
  Unlist(views);
  const ptrdiff_t earlier_count = std::ssize(order_);
  for (CView* view : views) AddFocusable(*view);
  std::rotate(std::ranges::find(order_, &after) + 1, order_.begin() + earlier_count, order_.end());
}

void CFocusManager::RemoveFocusable(std::span<CView* const> views) {
  if (!std::ranges::all_of(views, IsListed)) return;
  Unlist(views);
  if (!IsListed(GetFocused())) focused_ = {};
}

void CFocusManager::ReorderFocusable(std::span<CView* const> views) {
  const auto is_given = [&](const CView* view) { return Holds(views, view); };
  if (std::ranges::count_if(order_, is_given) != std::ssize(views)) return;
  auto next = views.begin();
  for (CView*& place : order_) {
    if (is_given(place)) place = *next++;
  }
}

void CFocusManager::CollectListed(CView& view, std::vector<CView*>& listed) {
  if (IsListed(&view)) listed.push_back(&view);
  for (CView& child : view.Children()) CollectListed(child, listed);
}

void CFocusManager::ClearFocusable(bool tell_focused) {
  if (tell_focused) DropFocus();
  focused_ = {};
  for (CView* view : order_) view->focus_entry_ = CView::FocusEntry::kUnlisted;
  order_.clear();
}

void CFocusManager::SetFocus(CView* view) {
  if (!IsEnabled(view)) return;
  ++moves_;
  MoveFocus(*view);
  if (--moves_ == 0) RunAfterMove();
}

void CFocusManager::RunAfterMove() {
  // What runs may move the focus again, and ask for more. The list keeps its room for the next move, which a list
  // of questions asks to run after each.
  while (!after_move_.empty()) {
    std::vector<std::function<void()>> running;
    running.swap(after_move_);
    for (const auto& then : running) then();
    running.clear();
    if (after_move_.empty()) after_move_.swap(running);
  }
}

void CFocusManager::AfterMove(std::function<void()> then) {
  if (moves_ == 0) return then();
  after_move_.push_back(std::move(then));
}

void CFocusManager::MoveFocus(CView& view) {
  DropFocus();
  // Losing the focus may commit an edit, whose owner may rebuild the page or focus something else.
  if (!IsEnabled(&view)) return;
  DropFocus();
  focused_ = &view;
  view.FocusIn();
}

void CFocusManager::KillFocus(const CView& view) {
  if (focused_ == &view) DropFocus();
}

void CFocusManager::EnsureFocus() {
  if (!IsEnabled(GetFocused())) FocusFirst();
}

CView* CFocusManager::GetFocusCandidate(FocusCandidate kind) const {
  switch (kind) {
    case FocusCandidate::kPrevious: return FindViewAfter(order_.rbegin(), order_.rend(), GetFocused(), IsEnabled);
    case FocusCandidate::kNext: return FindViewAfter(order_.begin(), order_.end(), GetFocused(), IsEnabled);
    case FocusCandidate::kFirst: return FindView(order_.begin(), order_.end(), IsListed);
    case FocusCandidate::kLast: return FindView(order_.rbegin(), order_.rend(), IsListed);
    case FocusCandidate::kLastEnabled: return FindView(order_.rbegin(), order_.rend(), IsEnabled);
    case FocusCandidate::kFirstEnabled: return FindView(order_.begin(), order_.end(), IsEnabled);
    case FocusCandidate::kFocused: return GetFocused();
  }
  return nullptr;
}

void CFocusManager::OnKey(const KeyEvent& key) {
  CView* focused = GetFocused();
  if (!focused) {
    if (default_key_view_) default_key_view_->Key(key);
    return;
  }
  CView* target = focused->PassesKeysOn() ? FindViewAfter(order_.begin(), order_.end(), focused, IsListed) : focused;
  if (target && target->Key(key)) return;
  for (CView* above = focused->GetParent(); above; above = above->GetParent()) {
    if (above->Key(key)) return;
  }
}

void CFocusManager::Unlist(std::span<CView* const> views) {
  for (CView* view : views) view->focus_entry_ = CView::FocusEntry::kUnlisted;
  ForgetRemovedViews();
}

void CFocusManager::DropFocus() {
  if (const CViewRef earlier = std::exchange(focused_, {})) earlier->FocusOut();
}

void CFocusManager::ForgetRemovedViews() {
  std::erase_if(order_, [](const CView* view) { return !IsListed(view); });
}

}  // namespace vantrel::gui
