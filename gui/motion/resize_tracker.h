#pragma once

#include "gui/motion/pointer_tracker.h"

namespace vantrel::gui {

// Resizes a view by as much as the pointer moves. The limits are those of its width and height.
class CResizeTracker final : public CPointerTracker {
 public:
  explicit CResizeTracker(CView& target) : CPointerTracker(target) {}

 private:
  void OnBegin(CView& target) override { start_size_ = target.GetSize(); }
  void OnMove(CView& target, Point on_screen) override {
    const Point moved = on_screen - GetPressPoint();
    if (HasX(limits().axes)) target.SetWidth(limits().x.Clamp(start_size_.width + moved.x));
    if (HasY(limits().axes)) target.SetHeight(limits().y.Clamp(start_size_.height + moved.y));
  }

  Size start_size_;
};

}  // namespace vantrel::gui
