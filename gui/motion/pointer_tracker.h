#pragma once

#include "gui/motion/drag_limits.h"
#include "gui/runtime/pointer_dispatcher.h"

namespace vantrel::gui {

// Changes a view with the pointer, between the Begin of a controller's OnPointerDown and the End of its OnPointerUp.
// It ends by itself when that release never arrives.
class CPointerTracker : private CPointerListener {
 public:
  CPointerTracker(const CPointerTracker&) = delete;
  CPointerTracker& operator=(const CPointerTracker&) = delete;

  CView* GetTarget() const { return target_.get(); }
  void SetTarget(CView* target) { target_ = target; }
  DragLimits& limits() { return limits_; }
  const DragLimits& limits() const { return limits_; }

  // Does nothing without a target.
  void Begin();
  void End();
  bool IsActive() const { return active_; }
  // Where the pointer was at Begin, on the screen.
  Point GetPressPoint() const { return press_point_; }

 protected:
  // `target` is the first target.
  explicit CPointerTracker(CView& target) : runtime_(target.runtime()), target_(&target) {}
  ~CPointerTracker() { End(); }

  CRuntime& runtime() const { return runtime_; }
  virtual void OnBegin(CView& target) = 0;
  virtual void OnMove(CView& target, Point on_screen) = 0;

 private:
  void OnPointerMove(Point on_screen) final;
  void OnPressLost() final { End(); }

  CRuntime& runtime_;
  CViewRef target_;
  DragLimits limits_;
  Point press_point_;
  bool active_ = false;
};

}  // namespace vantrel::gui
