/*
 * Hands a released drag over to a glide: End reads the average speed, Fling works out where
 * constant braking would bring the target to rest, and the animation steps it there. Drag and
 * glide both move the target through the tracker, so the same limits hold for both. The end point
 * itself is not limited; steps that lead beyond a limit leave the target at it.
 */
#include "gui/motion/kinetic_scroller.h"

#include <cmath>
#include <cstdlib>

namespace vantrel::gui {
namespace {

constexpr float kDeceleration = 1400;  // Pixels a second, each second.
constexpr float kShortestGlideSeconds = 0.5F;
constexpr float kMillisecondsPerSecond = 1000;
// Faster than any hand. Reports that arrive in a burst seem faster still, and the distance must fit an int.
constexpr double kMaxSpeed = 100'000;

int WholeSpeed(double speed) { return static_cast<int>(std::clamp(speed, -kMaxSpeed, kMaxSpeed)); }

float SecondsToHalt(int velocity) { return static_cast<float>(std::abs(velocity)) / kDeceleration; }

// From 0 at 1400 pixels a second, the halt takes 1 second and 700 pixels; a snap step of 200
// rounds that to 800.
int GlideEnd(int start, int velocity, int snap_step) {
  const auto speed = static_cast<float>(velocity);
  const float seconds = SecondsToHalt(velocity);
  const float braking = std::copysign(kDeceleration, speed) * seconds * seconds / 2;
  const int end = static_cast<int>(speed * seconds + static_cast<float>(start) - braking);
  if (snap_step == 0) return end;
  const int step = velocity < 0 ? -snap_step : snap_step;
  return step * ((end + step / 2) / step);
}

}  // namespace

CKineticScroller::CKineticScroller(CView& owner, Axes axes) : drag_(owner), glide_(owner, 0, EaseOutQuadratic) {
  limits().axes = axes;
  glide_.on_step = [this](double share) {
    drag_.MoveTarget({Interpolate(from_.x, to_.x, share), Interpolate(from_.y, to_.y, share)});
  };
}

void CKineticScroller::BeginDrag(double gain, bool can_throw) {
  StopGlide();
  can_throw_ = can_throw;
  drag_.SetGain(gain);
  drag_.Begin();
}

void CKineticScroller::End() {
  if (!IsDragging()) return;
  drag_.End();
  const PointF velocity = drag_.GetFlingVelocity();
  if (can_throw_) Fling({WholeSpeed(velocity.x), WholeSpeed(velocity.y)});
}

void CKineticScroller::Fling(Point velocity) {
  const bool moves = (HasX(limits().axes) && velocity.x != 0) || (HasY(limits().axes) && velocity.y != 0);
  if (!moves || !drag_.GetTarget()) return;
  from_ = drag_.GetTarget()->GetPosition();
  to_ = {GlideEnd(from_.x, velocity.x, snap_step_.width), GlideEnd(from_.y, velocity.y, snap_step_.height)};
  // Both axes share the longer time, so they come to rest together, and a weak throw still glides
  // for half a second.
  const float seconds = std::max({SecondsToHalt(velocity.x), SecondsToHalt(velocity.y), kShortestGlideSeconds});
  glide_.SetDuration(static_cast<uint32_t>(seconds * kMillisecondsPerSecond));
  glide_.Start();
}

}  // namespace vantrel::gui
