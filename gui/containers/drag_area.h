#pragma once

#include <functional>

#include "gui/motion/pointer_tracker.h"
#include "gui/view/view.h"

namespace vantrel::gui {

// Lets the pointer drag its children, and leaves it to its owner where they may go. A press on a disabled child, or
// between the children, goes on to the parent, as all commands do.
class CDragArea final : public CViewController, private CPointerTracker {
 public:
  explicit CDragArea(CView& view) : CViewController(view), CPointerTracker(view) {}

  // `wanted` is the position to which the pointer would take the child.
  std::function<void(CView& child, Point wanted)> on_move;
  // The child is still raised above its siblings.
  std::function<void()> on_drop;

  // The child that is `inner` or holds it, if any.
  CView* ChildAround(CView* inner) const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnCommand(Command command) override { view().BubbleCommand(command); }

 private:
  void OnBegin(CView& child) override { grip_ = GetPressPoint() - child.GetAbsolutePosition(); }
  void OnMove(CView& child, Point on_screen) override;

  Point grip_;
};

}  // namespace vantrel::gui
