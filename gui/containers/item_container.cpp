#include "gui/containers/item_container.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

CView* CItemContainer::ItemOf(CView* view) const {
  while (view && view->GetParent() != &items_) view = view->GetParent();
  return view;
}

CView* CItemContainer::FindNeighbour(Direction direction) const {
  const CView* from = ItemOf(view().GetFocusLink());
  if (!from) return nullptr;
  return direction == Direction::kForward ? CView::FindFocusableForward(from->GetNextSibling())
                                          : CView::FindFocusableBackward(from->GetPreviousSibling());
}

CView* CItemContainer::FindFromEdge(Direction direction) const {
  return direction == Direction::kForward ? CView::FindFocusableForward(items_.GetFirstChild())
                                          : CView::FindFocusableBackward(items_.GetLastChild());
}

bool CItemContainer::Focus(CView* target) const {
  runtime().focus().SetFocus(target);
  return target != nullptr;
}

bool CItemContainer::RestoreSiblingOrder() const {
  CView* parent = view().GetParent();
  if (!parent || !parent->GetLayout()) return false;
  parent->GetLayout()->ApplyOrder(*parent);
  return true;
}

}  // namespace vantrel::gui
