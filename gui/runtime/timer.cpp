#include "gui/runtime/timer.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

void CTimerManager::Poll() {
  const uint64_t now = clock_.Milliseconds();
  while (last_tick_ + kTickMilliseconds <= now) {
    // Counted first: an action may run a modal loop, which comes back here.
    last_tick_ += kTickMilliseconds;
    timers_.ForEach([](CTimer& timer) { timer.Tick(); });
  }
}

CTimer::CTimer(CView& owner, std::function<void()> action)
    : owner_(&owner), manager_(owner.runtime().timers()), action_(std::move(action)) {}

void CTimer::Start(int period_ticks) {
  if (period_ticks > 0) {
    manager_.timers_.Add(*this);
  } else if (IsRunning()) {
    manager_.timers_.Remove(*this);
  }
  period_ = remaining_ = period_ticks;
}

void CTimer::Tick() {
  if (!owner_) return Stop();
  if (--remaining_ > 0) return;
  remaining_ = period_;
  // A copy, because the action may destroy its timer.
  const std::function<void()> action = action_;
  action();
}

}  // namespace vantrel::gui
