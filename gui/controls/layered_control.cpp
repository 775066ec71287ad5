#include "gui/controls/layered_control.h"

namespace vantrel::gui {

CLayeredControl::CLayeredControl(CView& view)
    : CControl(view), back_(content_view().AddChild()), front_(content_view().AddChild()) {}

void CLayeredControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  view().ShowBackgroundImage(false);
  UpdateStateColours();
}

void CLayeredControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  if (state != EnableState::kHidden) UpdateStateColours();
}

void CLayeredControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
}

void CLayeredControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

void CLayeredControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  for (CView* layer : {&back_, &front_}) layer->SetWidth(content_view().GetWidth());
}

void CLayeredControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  for (CView* layer : {&back_, &front_}) layer->SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
