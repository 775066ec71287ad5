#pragma once

#include "gui/motion/animation.h"
#include "gui/motion/drag_tracker.h"

namespace vantrel::gui {

// Drags a view with the pointer and, when it is thrown, lets it glide to a halt.
class CKineticScroller {
 public:
  // It moves `owner` until it is given another target.
  CKineticScroller(CView& owner, Axes axes);

  void SetTarget(CView* target) { drag_.SetTarget(target); }
  // They hold for the drag and for the glide.
  DragLimits& limits() { return drag_.limits(); }
  // A glide ends on a multiple of the step; 0 is none.
  void SetSnapStep(Size step) { snap_step_ = step; }

  // For OnPointerDown. Either stops a glide.
  void Begin() { BeginDrag(1, true); }
  // The press is on a scroll bar's thumb: the content moves against the pointer, `ratio` times as far, and is not
  // thrown. The ratio is the content's length over the viewport's.
  void BeginThumbDrag(double ratio) { BeginDrag(-ratio, false); }
  // For OnPointerUp.
  void End();

  // Glides off at this many pixels a second.
  void Fling(Point velocity);
  void StopGlide() { glide_.Stop(); }

  bool IsDragging() const { return drag_.IsActive(); }
  bool IsGliding() const { return glide_.IsRunning(); }

 private:
  void BeginDrag(double gain, bool can_throw);

  CDragTracker drag_;
  CAnimation glide_;
  Size snap_step_;
  Point from_;
  Point to_;
  bool can_throw_ = false;
};

}  // namespace vantrel::gui
