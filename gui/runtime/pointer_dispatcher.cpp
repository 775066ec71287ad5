#include "gui/runtime/pointer_dispatcher.h"

#include <cstdlib>

#include "gui/containers/scroll_area.h"

namespace vantrel::gui {
namespace {

PointerEvent EventFor(const CView* receiver, Point on_screen, CView* under) {
  return {receiver ? on_screen - receiver->GetAbsolutePosition() : on_screen, under};
}

bool IsClick(std::optional<Point> press, Point release) {
  return press && std::abs(release.x - press->x) <= CPointerDispatcher::kClickDistance &&
         std::abs(release.y - press->y) <= CPointerDispatcher::kClickDistance;
}

const CView* ScrolledAncestor(const CView* view) {
  while (view && !view->ControllerAs<CScrollArea>()) view = view->GetParent();
  return view;
}

}  // namespace

// Throughout, the state is settled before a view is told: its handler may run a modal loop, which comes back here.

void CPointerDispatcher::OnPointerMove(Point position) {
  press_point_.reset();
  CView* hit = root_.HitTest(position);
  if (CView* left = hovered_.get(); left && left != hit) {
    hovered_ = {};
    left->PointerLeave(EventFor(left, position, hit));
  }
  if (CView* pressed = pressed_.get()) {
    pressed->Drag(EventFor(pressed, position, hit));
  } else if (hit) {
    hovered_ = hit;
    hit->PointerOver(EventFor(hit, position, hit));
  }
  listeners_.ForEach([&](CPointerListener& listener) { listener.OnPointerMove(position); });
}

void CPointerDispatcher::OnWheel(Point position) {
  CView* hit = root_.HitTest(position);
  const CView* list = ScrolledAncestor(hit);
  if (!list || list == ScrolledAncestor(focus_.GetFocused())) return;
  // The nearest that can take the focus: the view under the pointer, or one in the smallest part around it.
  for (CView* around = hit; around && around != list; around = around->GetParent()) {
    CView* target = around->GetController() && around->IsFocusable() && around->IsEnabled()
                        ? around
                        : CView::FindFocusableForward(around->GetFirstChild());
    if (!target) continue;
    focus_.SetFocus(target);
    if (focus_.GetFocused() == target) return;
  }
}

void CPointerDispatcher::ResetHover() {
  if (CView* left = std::exchange(hovered_, {}).get()) left->PointerLeave({});
}

void CPointerDispatcher::OnLeftDown(Point position) {
  CView* hit = root_.HitTest(position);
  if (!hit) return;
  pressed_ = hit;
  press_point_ = position;
  hit->PointerDown(EventFor(hit, position, hit));
}

void CPointerDispatcher::OnLeftUp(Point position) {
  const bool is_click = IsClick(std::exchange(press_point_, {}), position);
  const CViewRef pressed = std::exchange(pressed_, {});
  const CView* focused = focus_.GetFocused();
  CView* hit = root_.HitTest(position);
  if (pressed) Release(*pressed, position, hit);
  listeners_.ForEach([](CPointerListener& listener) { listener.OnPressLost(); });

  if (!is_click) return;
  if (focused && pressed != focused) focus_.SetFocus(pressed.get());
  if (pressed) pressed->Click(EventFor(pressed.get(), position, hit));
}

void CPointerDispatcher::Release(CView& pressed, Point position, CView* hit) {
  if (CView* focused = focus_.GetFocused(); focused && focused != &pressed) {
    focused->PointerUpOutside(EventFor(hit, position, hit));
  }
  pressed.PointerUp(EventFor(&pressed, position, hit));
}

void CPointerDispatcher::OnThirdButton(Point position) {
  if (CView* hit = root_.HitTest(position)) hit->ThirdButton(EventFor(hit, position, hit));
}

void CPointerDispatcher::CancelPointerPresses() {
  press_point_.reset();
  OnLeftUp({});
}

}  // namespace vantrel::gui
