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
  if (!view().GetFocusLink()) return;
  CView* target = FindNeighbour(direction);
  while (!target && direction == Direction::kForward && MakeRows(0)) target = FindNeighbour(direction);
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
  return FindFromEdge(Direction::kForward);
}

CView* CVerticalListContainer::ScrollToEnd() {
  MakeRows(INT_MAX);
  runtime().layouts().Flush();
  scroll_area().ScrollTo({0, -items().GetHeight()}, CScrollArea::Motion::kAnimated);
  return FindFromEdge(Direction::kBackward);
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
  if (forward && MakeRows(-items().GetY() + 3 * content_view().GetHeight())) runtime().layouts().Flush();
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
  CView* found = CView::FindFocusableForward(After(ItemEndingBy(window.y - items().GetAbsoluteY())));
  while (found && found->GetAbsoluteY() <= window.y)
    found = CView::FindFocusableForward(ItemOf(found)->GetNextSibling());
  return found && found->GetAbsoluteY() < window.Bottom() ? found : nullptr;
}

CView* CVerticalListContainer::FindLastFocusableInSight() const {
  const Rect window = content_view().GetBounds();
  CView* found = FindFromEdge(Direction::kBackward);
  while (found && found->GetBounds().Bottom() > window.Bottom())
    found = CView::FindFocusableBackward(ItemOf(found)->GetPreviousSibling());
  return found && found->GetAbsoluteY() > window.y ? found : nullptr;
}

CView* CVerticalListContainer::FindFocusableBeyondSight(Direction direction) const {
  const Rect window = content_view().GetBounds();
  if (direction == Direction::kForward) {
    CView* found = nullptr;
    do {
      runtime().layouts().Flush();
      for (CView* item = After(ItemEndingBy(window.Bottom() - items().GetAbsoluteY())); item;
           item = item->GetNextSibling()) {
        if (!item->IsVisible() || item->GetBounds().Bottom() <= window.Bottom()) continue;
        found = CView::FindFocusableForward(item);
        break;
      }
    } while (!found && MakeRows(0));
    return found;
  }
  CView* above = ItemEndingBy(window.y - items().GetAbsoluteY());
  for (CView* item = After(above); item; item = item->GetNextSibling()) {
    if (!item->IsVisible()) continue;
    if (item->GetAbsoluteY() >= window.y) break;
    above = item;
  }
  return above ? CView::FindFocusableBackward(above) : nullptr;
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
