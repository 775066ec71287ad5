/*
 * Drags items through a list whose order the subclasses turn into slots. A drag moves the item,
 * swaps list entries as it passes its neighbours, and arranges the view after each swap; Place
 * then records the dragged item's new slot in hole_ instead of moving it, so the next comparison
 * measures from there. A drop forgets the dragged item before it applies the order, so that Place
 * treats it like the others again.
 */
#include "gui/layouts/reorder_layout.h"

#include <algorithm>
#include <iterator>

#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

// A rectangle along one axis.
struct Stretch {
  Stretch(const Rect& rect, bool vertical)
      : start(vertical ? rect.y : rect.x), length(vertical ? rect.height : rect.width) {}
  int Middle() const { return start + length / 2; }
  int End() const { return start + length; }

  int start;
  int length;
};

// The start wins where the item does not fit.
int Between(int wanted, int first, int last) { return std::max(std::min(wanted, last), first); }

}  // namespace

void CReorderLayout::OnChildAdded(CView& view, CView& child) {
  child.SetAcceptsPointer(true);
  child.SetExcludedFromLayout(true);
  CLayout::OnChildAdded(view, child);
}

void CReorderLayout::Place(CView& item, Point slot) {
  if (dragged_ == &item) {
    hole_ = slot;
  } else {
    item.SetPosition(slot);
  }
}

void CReorderLayout::DragItem(CView& view, CView& item, Point wanted) {
  if (dragged_ != &item) {
    dragged_ = &item;
    // No arrangement has reported a slot for this item yet, so its current position serves.
    hole_ = item.GetPosition();
  }
  item.SetPosition(Confine(view, Rect::At(hole_, item.GetSize()), wanted));
  // Decided once, since each swap moves the hole and could turn the comparison round.
  const bool forward = IsVertical() ? item.GetY() > hole_.y : item.GetX() > hole_.x;
  while (SwapIfPassed(item, forward ? 1 : -1)) view.Arrange();
}

bool CReorderLayout::SwapIfPassed(CView& item, int step) {
  std::vector<CView*>& list = items();
  const ptrdiff_t own_index = std::ranges::find(list, &item) - list.begin();
  const auto exists = [&](ptrdiff_t index) { return index >= 0 && index < std::ssize(list); };
  ptrdiff_t index = own_index + step;
  while (exists(index) && !list[index]->IsVisible()) index += step;
  if (!exists(own_index) || !exists(index) || !CanSwap(hole_, *list[index])) return false;

  const Stretch own(item.GetFrame(), IsVertical());
  const Stretch other(list[index]->GetFrame(), IsVertical());
  const int from_hole = own.start - (IsVertical() ? hole_.y : hole_.x);
  // The item must be half its own length from the hole, and its leading edge must reach the
  // neighbour's middle. Take a length of 40, the hole at 0 and a neighbour 60 long at 50: the swap
  // comes at 40, when the end reaches 80. The hole then moves to 70, and the loop stops.
  if (from_hole * step < own.length / 2) return false;
  if (step > 0 ? own.End() < other.Middle() : own.start > other.Middle()) return false;
  std::swap(list[own_index], list[index]);
  return true;
}

void CReorderLayout::DropItem(CView& view) {
  dragged_ = {};
  ApplyOrder(view);

  // An item may take the focus itself or hold the controls that do.
  std::vector<CView*> focusable;
  for (CView* item : items()) CFocusManager::CollectListed(*item, focusable);
  view.runtime().focus().ReorderFocusable(focusable);
}

void CReorderGridLayout::ArrangeChildren(CView& view) {
  Point next = start;
  int row_height = 0;
  for (CView* item : items()) {
    if (!item->IsVisible()) continue;
    // The gap after the item counts too: at x 100, an item 90 wide with a gap of 10 needs a view
    // 200 wide.
    if (next.x + item->GetWidth() + gap.width > view.GetWidth()) {
      next = {start.x, next.y + std::exchange(row_height, 0) + gap.height};
    }
    Place(*item, next);
    row_height = std::max(row_height, item->GetHeight());
    next.x += item->GetWidth() + gap.width;
  }
}

Point CReorderGridLayout::Confine(const CView& view, const Rect& slot, Point wanted) const {
  return {Between(wanted.x, start.x, view.GetWidth() - start.x - slot.width),
          Between(wanted.y, start.y, view.GetHeight() - start.y - slot.height)};
}

void CReorderLineLayout::ArrangeChildren(CView& /*view*/) {
  int next = start;
  extent_ = 0;
  for (CView* item : items()) {
    if (!item->IsVisible()) continue;
    Place(*item, vertical ? Point{item->GetX(), next} : Point{next, item->GetY()});
    next += Stretch(item->GetFrame(), vertical).length;
    extent_ = next + start;
    next += spacing;
  }
}

Point CReorderLineLayout::Confine(const CView& /*view*/, const Rect& slot, Point wanted) const {
  // This is the last slot for an item of this length: two items of 40 with a start of 5 and a
  // spacing of 10 have an extent of 100, which gives 55.
  const int last = extent_ - start - Stretch(slot, vertical).length;
  if (vertical) return {slot.x, Between(wanted.y, start, last)};
  return {Between(wanted.x, start, last), slot.y};
}

}  // namespace vantrel::gui
