#include "gui/layouts/linear_layout.h"

#include "gui/view/view.h"

namespace vantrel::gui {

void CLinearLayout::ArrangeChildren(CView& view) {
  const bool vertical = direction_ == Direction::kVertical;
  int position = start_offset_;
  for (CView& child : view.Children()) {
    if (!child.IsVisible() || child.IsExcludedFromLayout()) continue;
    if (vertical && child.GetY() != position) child.SetY(position);
    if (!vertical && child.GetX() != position) child.SetX(position);
    position += (vertical ? child.GetHeight() : child.GetWidth()) + spacing_;
  }
  // The last child may have come or gone without moving any other.
  view.FitToChildren();
}

}  // namespace vantrel::gui
