#include "gui/containers/drag_area.h"

#include "gui/controls/control.h"

namespace vantrel::gui {

CView* CDragArea::ChildAround(CView* inner) const {
  while (inner && inner->GetParent() != &view()) inner = inner->GetParent();
  return inner;
}

void CDragArea::OnPointerDown(const PointerEvent& event) {
  CView* child = ChildAround(event.under);
  const CControl* control = ControlOf(child);
  if (!child || (control && !control->IsEnabled())) return CViewController::OnPointerDown(event);
  child->BringToFront();
  SetTarget(child);
  Begin();
}

void CDragArea::OnMove(CView& child, Point on_screen) {
  on_move(child, on_screen - grip_ - view().GetAbsolutePosition());
}

void CDragArea::OnPointerUp(const PointerEvent& event) {
  if (!IsActive()) return CViewController::OnPointerUp(event);
  End();
  on_drop();
}

}  // namespace vantrel::gui
