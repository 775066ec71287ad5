/*
 * Turns pointer moves into positions of the target and a small ring of velocity samples, whose
 * average is the speed of a throw. Each position is worked out from the press and not from the
 * previous move, so that rounding and clamping do not add up over a drag.
 */
#include "gui/motion/drag_tracker.h"

#include <cstdlib>

#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

constexpr int kLongestUnthrownDrag = 10;
constexpr double kMicrosecondsPerSecond = 1e6;
// Stands in for the time between two moves that the clock cannot tell apart.
constexpr uint64_t kInstantUs = 1000;

}  // namespace

void CDragTracker::MoveTarget(Point position) const {
  CView* target = GetTarget();
  if (!target) return;
  const Point allowed{limits().x.Clamp(position.x), limits().y.Clamp(position.y)};
  if (limits().axes == Axes::kX) return target->SetX(allowed.x);
  if (limits().axes == Axes::kY) return target->SetY(allowed.y);
  target->SetPosition(allowed);
}

void CDragTracker::OnBegin(CView& target) {
  start_on_screen_ = target.GetAbsolutePosition();
  last_point_ = GetPressPoint();
  last_time_us_ = runtime().clock().Microseconds();
  sample_count_ = 0;
}

void CDragTracker::OnMove(CView& target, Point on_screen) {
  const uint64_t now = runtime().clock().Microseconds();
  const auto elapsed = static_cast<double>(now == last_time_us_ ? kInstantUs : now - last_time_us_);
  const Point step = on_screen - std::exchange(last_point_, on_screen);
  // Once the ring is full, the newest sample replaces the oldest. A step of 8 pixels in 4000
  // microseconds gives 2000 pixels a second.
  velocities_[sample_count_++ % kSamples] = {step.x * kMicrosecondsPerSecond / elapsed,
                                             step.y * kMicrosecondsPerSecond / elapsed};
  last_time_us_ = now;

  const Point moved = on_screen - GetPressPoint();
  const Point offset{static_cast<int>(moved.x * gain_), static_cast<int>(moved.y * gain_)};
  // Read anew at each move, so that the view keeps to the pointer even if its parent has moved
  // meanwhile.
  const Point parent_origin = target.GetAbsolutePosition() - target.GetPosition();
  MoveTarget(start_on_screen_ + offset - parent_origin);
}

PointF CDragTracker::GetFlingVelocity() const {
  const Point moved = runtime().events().pointer_position() - GetPressPoint();
  // OnBegin resets the count but not the samples, so a ring that is not yet full may still hold
  // those of an earlier drag.
  if (sample_count_ < kSamples || std::max(std::abs(moved.x), std::abs(moved.y)) <= kLongestUnthrownDrag) return {};
  PointF sum;
  for (const PointF& velocity : velocities_) sum = {sum.x + velocity.x, sum.y + velocity.y};
  return {sum.x / kSamples, sum.y / kSamples};
}

}  // namespace vantrel::gui
