#include "gui/motion/animation.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

void CAnimationManager::Tick() {
  // The time is read for each: one may have been started by the step of another.
  if (IsActive()) running_.ForEach([&](CAnimation& animation) { animation.Step(clock_.Milliseconds()); });
}

CAnimation::CAnimation(CView& owner, uint32_t duration_ms, Easing easing)
    : owner_(&owner), manager_(owner.runtime().animations()), duration_ms_(duration_ms), easing_(easing) {}

void CAnimation::Start() {
  Resume();
  stepped_at_ = started_at_ = manager_.clock_.Milliseconds();
  if (on_start) on_start();
}

void CAnimation::Stop() {
  if (!std::exchange(running_, false)) return;
  stopped_at_ = manager_.clock_.Milliseconds();
  manager_.running_.Remove(*this);
  --manager_.running_count_;
}

void CAnimation::Resume() {
  if (std::exchange(running_, true)) return;
  started_at_ += manager_.clock_.Milliseconds() - stopped_at_;
  manager_.running_.Add(*this);
  ++manager_.running_count_;
}

void CAnimation::Step(uint64_t now) {
  if (!owner_) return Stop();
  if (const uint64_t elapsed = now - started_at_; elapsed < duration_ms_) {
    if (frame_interval_ms_ != 0 && now - stepped_at_ < frame_interval_ms_) return;
    stepped_at_ = now;
    const double progress = static_cast<double>(elapsed) / duration_ms_;
    if (on_step) on_step(easing_(reverse_ ? 1 - progress : progress));
    return;
  }

  // Settled before the callbacks, so that what they start or stop stays so.
  if (repeat_ == Repeat::kOnce) {
    Stop();
  } else {
    started_at_ = now;
    if (repeat_ == Repeat::kBackAndForth) reverse_ = !reverse_;
  }
  if (on_step) on_step(easing_(1));
  if (on_end && owner_) on_end();
}

}  // namespace vantrel::gui
