#pragma once

#include <cstdint>
#include <functional>

#include "gui/runtime/clock.h"
#include "gui/runtime/slot_list.h"
#include "gui/view/view_ref.h"

namespace vantrel::gui {

class CTimer;

// Counts all timers down on one shared beat.
class CTimerManager {
 public:
  static constexpr int kTickMilliseconds = 100;

  explicit CTimerManager(const CClock& clock) : clock_(clock), last_tick_(clock.Milliseconds()) {}

  // A late call makes up every tick that it missed, and keeps the beat.
  void Poll();

 private:
  friend class CTimer;

  const CClock& clock_;
  uint64_t last_tick_;
  CSlotList<CTimer> timers_;
};

// Calls `action` again and again, until it is stopped or destroyed or `owner` is removed.
class CTimer {
 public:
  CTimer(CView& owner, std::function<void()> action);
  ~CTimer() { Stop(); }
  CTimer(const CTimer&) = delete;
  CTimer& operator=(const CTimer&) = delete;

  // The period is in ticks of 100 ms; with none, the timer is stopped. A running timer starts over.
  void Start(int period_ticks);
  void Stop() { Start(0); }
  bool IsRunning() const { return period_ > 0; }

 private:
  friend class CTimerManager;

  void Tick();

  CViewRef owner_;
  CTimerManager& manager_;
  std::function<void()> action_;
  int period_ = 0;
  int remaining_ = 0;
};

}  // namespace vantrel::gui
