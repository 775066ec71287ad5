#pragma once

#include <array>

#include "gui/motion/pointer_tracker.h"

namespace vantrel::gui {

// Moves a view with the pointer, and measures how fast.
class CDragTracker final : public CPointerTracker {
 public:
  explicit CDragTracker(CView& target) : CPointerTracker(target) {}

  // The pixels that the view moves for one of the pointer's.
  void SetGain(double gain) { gain_ = gain; }
  // Puts the target as near to this place in its parent as the limits allow.
  void MoveTarget(Point position) const;

  // In pixels a second, over the latest moves. Zero when the drag was too short to count as a throw.
  PointF GetFlingVelocity() const;

 private:
  static constexpr size_t kSamples = 5;

  void OnBegin(CView& target) override;
  void OnMove(CView& target, Point on_screen) override;

  double gain_ = 1;
  Point start_on_screen_;
  Point last_point_;
  uint64_t last_time_us_ = 0;
  std::array<PointF, kSamples> velocities_;
  size_t sample_count_ = 0;
};

}  // namespace vantrel::gui
