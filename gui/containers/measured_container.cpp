#include "gui/containers/measured_container.h"

namespace vantrel::gui {

void CMeasuredContainer::OnApplyProperties(const CScaledStyle& style) {
  CItemContainer::OnApplyProperties(style);
  style.Read(prop::kStartX, distances_.start_x);
  style.Read(prop::kStartY, distances_.start_y);
  style.Read(prop::kColumnGap, distances_.column_gap);
  style.Read(prop::kRowGap, distances_.row_gap);
  layout_->SetDistances(distances_);
  items().ArrangeChildren();
  OnHeightChanged();
  view().FitToChildren();
}

void CMeasuredContainer::OnHeightChanged() {
  const bool follows_items = view().IsAutoHeight() || view().IsAutoSize();
  const int height = follows_items ? layout_->GetContentHeight() : view().GetHeight() - 2 * GetContentOffset().y;
  if (height != content_view().GetHeight()) content_view().SetHeight(height);
  // Read anew: the line above may have led back here.
  if (items().GetHeight() != content_view().GetHeight()) items().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
