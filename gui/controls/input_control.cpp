#include "gui/controls/input_control.h"

namespace vantrel::gui {

void CInputControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  UpdateStateColours();
}

void CInputControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
}

void CInputControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

void CInputControl::OnFocusGained() {
  CControl::OnFocusGained();
  UpdateStateColours();
}

void CInputControl::OnFocusLost() {
  CControl::OnFocusLost();
  UpdateStateColours();
}

}  // namespace vantrel::gui
