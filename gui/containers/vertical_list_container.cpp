#include "gui/containers/vertical_list_container.h"

#include <climits>
#include <cstdlib>

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

bool CVerticalListContainer::OnKey(const KeyEvent& key) {
  switch (key.action) {
    case KeyAction::kUp: Step(Direction::kBackward); return true;
    case KeyAction::kDown: Step(Direction::kForward); return true;
    case KeyAction::kPageUp: TurnPage(Direction::kBackward); return true;
    case KeyAction::kPageDown: TurnPage(Direction::kForward); return true;
    case KeyAction::kHome: Focus(ScrollToStart()); return true;
    case KeyAction::kEnd: Focus(ScrollToEnd()); return true;
    default: return false;
  }
}

void CVerticalListContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kUp: OnKey(KeyAction::kUp); return;
    case Command::kDown: OnKey(KeyAction::kDown); return;
    case Command::kPageUp: OnKey(KeyAction::kPageUp); return;
    case Command::kPageDown: OnKey(KeyAction::kPageDown); return;
    case Command::kHome: OnKey(KeyAction::kHome); return;
    case Command::kEnd: OnKey(KeyAction::kEnd); return;
    case Command::kRestoreOrder:
      if (RestoreSiblingOrder()) view().BubbleCommand(command);
      return view().SetNeedsRender();
    case Command::kRevealFocus: return RevealFocus();
    case Command::kFocusGained: RememberFocusedChild(); return view().UpdateFocusHighlight();
    case Command::kFocusLost: return;
    default: return view().BubbleCommand(command);
  }
}

void CVerticalListContainer::Step(Direction direction) {
  const CView* from = ItemOf(view().GetFocusLink());
  if (!from) return;
  CView* target =
      Search(direction == Direction::kForward ? from->GetNextSibling() : from->GetPreviousSibling(), direction);
  if (target) {
    Reveal(target, runtime().ScaleY(spacing()));
  } else {
    // Rows that only inform may lie beyond the last one that takes the focus.
    target = direction == Direction::kForward ? ScrollToEnd() : ScrollToStart();
  }
  Focus(target);
}

CView* CVerticalListContainer::ScrollToStart() {
  scroll_area().ScrollTo({}, CScrollArea::Motion::kAnimated);
  return Search(items().GetFirstChild(), Direction::kForward);
}

CView* CVerticalListContainer::ScrollToEnd() {
  if (reach_.end) reach_.end();
  runtime().layouts().Flush();
  scroll_area().ScrollTo({0, -items().GetHeight()}, CScrollArea::Motion::kAnimated);
  return Search(items().GetLastChild(), Direction::kBackward);
}

void CVerticalListContainer::ShowLastItem() {
  CView* last = ScrollToEnd();
  if (!last || last == runtime().focus().GetFocused()) return;
  last->FocusIn();
  last->FocusOut();
}

void CVerticalListContainer::TurnPage(Direction direction) {
  scroll_area().FinishScroll();
  if (items().GetHeight() <= content_view().GetHeight()) return;
  const bool forward = direction == Direction::kForward;
  // The page that comes into sight, and the rows just past it that the end of the turn may look at.
  if (forward && reach_.make && reach_.make(-items().GetY(), -items().GetY() + 3 * content_view().GetHeight())) {
    runtime().layouts().Flush();
  }
  if (!forward) MakePageAbove();
  const int before = items().GetY();
  const int page = PageLength(direction);
  scroll_area().ScrollTo({items().GetX(), before + (forward ? -page : page)});
  // A page that the end of the list cuts short takes the focus as far as it goes, to the row at that end, rather
  // than to the top of what is left in sight, which may lie above the focus.
  CView* target = std::abs(items().GetY() - before) < page
                      ? (forward ? FindLastFocusableInSight() : FindFirstFocusableInSight())
                      : FindFirstFocusableInSight();
  if (target) {
    Focus(target);
    return;
  }
  // Every row in sight is greyed. The focus must not stay behind, out of sight: it goes on to the nearest row ahead
  // that can take it, and the list moves on only as far as that row. With none ahead the focus waits where it is, as
  // it does when Down shows the rows at the end that only inform, so that the greyed ones can still be read.
  target = FindFocusableBeyondSight(direction);
  if (!target) return;
  Reveal(target, runtime().ScaleY(spacing()));
  Focus(target);
}

// Rows that stand-ins hold back in the page above the sight are made from the sight upward, so that the page that comes
// into sight is the one above the rows in sight, however high the rows turn out, as it is when every row is made.
void CVerticalListContainer::MakePageAbove() {
  if (!reach_.stands_in || !reach_.fill) return;
  for (bool made = true; made;) {
    made = false;
    const int top = -items().GetY();
    for (CView* item = ItemEndingBy(top); item && item->GetFrame().Bottom() > top - content_view().GetHeight();
         item = item->GetPreviousSibling()) {
      if (!reach_.stands_in(*item)) continue;
      made = reach_.fill(*item, false);
      runtime().layouts().Flush();
      break;
    }
  }
}

// A row that the edge cuts is shown again, whole, on the next page.
int CVerticalListContainer::PageLength(Direction direction) const {
  const int height = content_view().GetHeight();
  const int top = -items().GetY();
  const int edge = direction == Direction::kForward ? top + height : top;
  for (const CView* item = After(ItemEndingBy(edge)); item; item = item->GetNextSibling()) {
    const Rect row = item->GetFrame();
    if (!item->IsVisible() || row.y >= edge || row.Bottom() <= edge) continue;
    const int length = direction == Direction::kForward ? row.y - top : top + height - row.Bottom();
    return length > 0 ? length : height;
  }
  return height;
}

CView* CVerticalListContainer::FindFirstFocusableInSight() const {
  const Rect window = content_view().GetBounds();
  CView* found = Search(After(ItemEndingBy(window.y - items().GetAbsoluteY())), Direction::kForward);
  while (found && found->GetAbsoluteY() <= window.y)
    found = Search(ItemOf(found)->GetNextSibling(), Direction::kForward);
  return found && found->GetAbsoluteY() < window.Bottom() ? found : nullptr;
}

CView* CVerticalListContainer::FindLastFocusableInSight() const {
  const Rect window = content_view().GetBounds();
  CView* found = Search(items().GetLastChild(), Direction::kBackward);
  while (found && found->GetBounds().Bottom() > window.Bottom())
    found = Search(ItemOf(found)->GetPreviousSibling(), Direction::kBackward);
  return found && found->GetAbsoluteY() > window.y ? found : nullptr;
}

CView* CVerticalListContainer::FindFocusableBeyondSight(Direction direction) const {
  const Rect window = content_view().GetBounds();
  if (direction == Direction::kForward) {
    runtime().layouts().Flush();
    for (CView* item = After(ItemEndingBy(window.Bottom() - items().GetAbsoluteY())); item;
         item = item->GetNextSibling()) {
      if (item->IsVisible() && item->GetBounds().Bottom() > window.Bottom()) return Search(item, direction);
    }
    return nullptr;
  }
  CView* above = ItemEndingBy(window.y - items().GetAbsoluteY());
  for (CView* item = After(above); item; item = item->GetNextSibling()) {
    if (!item->IsVisible()) continue;
    if (item->GetAbsoluteY() >= window.y) break;
    above = item;
  }
  return above ? Search(above, direction) : nullptr;
}

CView* CVerticalListContainer::Search(CView* item, Direction direction) const {
  const bool forward = direction == Direction::kForward;
  const auto next = [forward](const CView* view) {
    return forward ? view->GetNextSibling() : view->GetPreviousSibling();
  };
  for (;;) {
    CView* found = forward ? CView::FindFocusableForward(item) : CView::FindFocusableBackward(item);
    if (!reach_.stands_in) return found;
    // The search has passed over every item up to the one where it stopped: a stand-in among them hides rows.
    const CView* end = found ? ItemOf(found) : nullptr;
    CView* stand_in = item;
    while (stand_in != end && !reach_.stands_in(*stand_in)) stand_in = next(stand_in);
    if (stand_in == end) return found;
    const CView* before = forward ? stand_in->GetPreviousSibling() : stand_in->GetNextSibling();
    if (!reach_.fill(*stand_in, forward)) return found;
    runtime().layouts().Flush();
    item = before ? next(before) : (forward ? items().GetFirstChild() : items().GetLastChild());
  }
}

CView* CVerticalListContainer::ItemEndingBy(int y) const {
  const auto ends_by = [y](const CView& item) {
    const Rect row = item.GetFrame();
    return item.IsVisible() && !item.IsExcludedFromLayout() && row.y < y && row.Bottom() <= y;
  };
  CView* item = ItemOf(view().GetFocusLink());
  // A focus further below `y` than the top is from it, as when the pointer has scrolled away, is not walked back from.
  if (!item || item->GetFrame().y - y > y) return nullptr;
  while (item && !ends_by(*item)) item = item->GetPreviousSibling();
  if (!item) return nullptr;
  for (CView* next = item->GetNextSibling(); next && ends_by(*next); next = next->GetNextSibling()) item = next;
  return item;
}

CView* CVerticalListContainer::After(CView* item) const {
  return item ? item->GetNextSibling() : items().GetFirstChild();
}

void CVerticalListContainer::RevealFocus() {
  // Once the news of a new focus has travelled up, the last focused view is the page.
  CView* target = runtime().focus().GetLastFocusedView();
  if (!ItemOf(target)) target = runtime().focus().GetFocused();
  Reveal(target, runtime().ScaleY(spacing()), CScrollArea::Motion::kAtOnce);
}

}  // namespace vantrel::gui
