#include "gui/view/layout.h"

#include "gui/view/view.h"

namespace vantrel::gui {

void CLayout::OnChildAdded(CView& view, CView& child) {
  AddItem(child);
  view.ArrangeChildren();
}

void CLayout::OnChildRemoved(CView& view, CView& child) { view.ArrangeChildren(); }

void CLayout::ApplyOrder(CView& view) {
  if (items_.empty()) return;
  view.SetChildOrder(items_);
  view.ArrangeChildren();
}

}  // namespace vantrel::gui
