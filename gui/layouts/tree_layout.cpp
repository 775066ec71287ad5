/*
 * Walks the children once, carrying the next position down; with none visible, the bottom stays at
 * the start, so the span and the content height are 0.
 */
#include "gui/layouts/tree_layout.h"

#include "gui/view/view.h"

namespace vantrel::gui {

void CTreeLayout::ArrangeChildren(CView& view) {
  Point next{distances().start_x + indent_step_, distances().start_y};
  int bottom = next.y;
  for (CView& child : view.Children()) {
    if (!child.IsVisible()) continue;
    if (child.GetPosition() != next) child.SetPosition(next);
    bottom = child.GetFrame().Bottom();
    next.y = bottom + distances().row_gap;
  }
  SetChildrenSpan(bottom - distances().start_y);
}

}  // namespace vantrel::gui
