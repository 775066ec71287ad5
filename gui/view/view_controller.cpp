/*
 * Ties a controller to its view and passes pointer events that it does not override to the parent
 * view, one level per call. An override that does not call the base version ends the climb, and so
 * does a view without a parent.
 */
#include "gui/view/view_controller.h"

#include "gui/view/view.h"

namespace vantrel::gui {

CViewController::CViewController(CView& view) : view_(view) { view.controller_ = this; }

CRuntime& CViewController::runtime() const { return view_.runtime(); }

void CViewController::OnPointerDown(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->PointerDown(event);
}

void CViewController::OnPointerUp(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->PointerUp(event);
}

void CViewController::OnPointerUpOutside(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->PointerUpOutside(event);
}

// Click reaches only a controller, so a parent view without one ends the climb; the same holds for
// OnThirdButton.
void CViewController::OnClick(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->Click(event);
}

void CViewController::OnThirdButton(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->ThirdButton(event);
}

void CViewController::OnPointerOver(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->PointerOver(event);
}

void CViewController::OnPointerLeave(const PointerEvent& event) {
  if (CView* parent = view_.GetParent()) parent->PointerLeave(event);
}

}  // namespace vantrel::gui
