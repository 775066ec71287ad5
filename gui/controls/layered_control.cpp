#include "gui/controls/layered_control.h"

namespace vantrel::gui {

LayeredControl::LayeredControl(CView& view)
    : CControl(view), back_(content_view().AddChild()), front_(content_view().AddChild()) {}

void LayeredControl::OnApplyProperties(const ScaledStyle& style) {
  CControl::OnApplyProperties(style);
  view().ShowBackgroundImage(false);
  UpdateStateColours();
}

void LayeredControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  if (state != EnableState::kHidden) UpdateStateColours();
}

void LayeredControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
}

void LayeredControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

void LayeredControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CView* layer : {&back_, &front_}) layer->SetWidth(content_view().GetWidth());
}

void LayeredControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  for (CView* layer : {&back_, &front_}) layer->SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
