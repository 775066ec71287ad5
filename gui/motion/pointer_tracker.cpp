/*
 * Listens to the pointer between Begin and End. A target that has gone is noticed at the next
 * move, which ends the tracking before the subclass is called.
 */
#include "gui/motion/pointer_tracker.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

void CPointerTracker::Begin() {
  if (!target_) return;
  active_ = true;
  press_point_ = runtime_.events().pointer_position();
  runtime_.pointer().AddListener(*this);
  OnBegin(*target_);
}

void CPointerTracker::End() {
  if (std::exchange(active_, false)) runtime_.pointer().RemoveListener(*this);
}

void CPointerTracker::OnPointerMove(Point on_screen) {
  if (!target_) return End();
  OnMove(*target_, on_screen);
}

}  // namespace vantrel::gui
