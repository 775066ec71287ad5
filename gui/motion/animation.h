#pragma once

#include <cstdint>
#include <functional>

#include "gui/runtime/clock.h"
#include "gui/runtime/slot_list.h"
#include "gui/view/view_ref.h"

namespace vantrel::gui {

// From an animation's progress to the share of the way that it has come; both go from 0 to 1.
using Easing = double (*)(double progress);

constexpr double EaseLinear(double progress) { return progress; }
constexpr double EaseOutQuadratic(double progress) { return progress * (2 - progress); }
constexpr double EaseInCubic(double progress) { return progress * progress * progress; }

// The value that lies `share` of the way from `from` to `to`, cut towards zero.
constexpr int Interpolate(int from, int to, double share) { return static_cast<int>(from + (to - from) * share); }

class CAnimation;

// Steps the running animations, once in each pass.
class CAnimationManager {
 public:
  explicit CAnimationManager(const CClock& clock) : clock_(clock) {}

  void Tick();
  bool IsActive() const { return running_count_ > 0; }

 private:
  friend class CAnimation;

  const CClock& clock_;
  CSlotList<CAnimation> running_;
  int running_count_ = 0;
};

// Something that changes over time. It stops when it is destroyed or `owner` is removed. Its callbacks may stop it,
// start it and remove the owner, but not destroy it.
class CAnimation {
 public:
  enum class Repeat : uint8_t { kOnce, kForever, kBackAndForth };

  CAnimation(CView& owner, uint32_t duration_ms, Easing easing = EaseLinear);
  ~CAnimation() { Stop(); }
  CAnimation(const CAnimation&) = delete;
  CAnimation& operator=(const CAnimation&) = delete;

  std::function<void()> on_start;
  // With the eased progress. The last step of a run always has 1, even in reverse.
  std::function<void(double share)> on_step;
  // After the last step of each run, but not after Stop.
  std::function<void()> on_end;

  void SetDuration(uint32_t duration_ms) { duration_ms_ = duration_ms; }
  void SetRepeat(Repeat repeat) { repeat_ = repeat; }
  void SetReverse(bool reverse) { reverse_ = reverse; }
  // Steps at most once in this time, but for the last of each run: a step that moves something repaints it, and one
  // more often than the screen shows them is paid for and never seen.
  void SetFrameInterval(uint32_t interval_ms) { frame_interval_ms_ = interval_ms; }

  // From the beginning, even when it is running.
  void Start();
  void Stop();
  // Goes on from where it was stopped.
  void Resume();
  bool IsRunning() const { return running_; }

 private:
  friend class CAnimationManager;

  void Step(uint64_t now);

  CViewRef owner_;
  CAnimationManager& manager_;
  uint32_t duration_ms_;
  uint32_t frame_interval_ms_ = 0;
  Easing easing_;
  Repeat repeat_ = Repeat::kOnce;
  bool reverse_ = false;
  bool running_ = false;
  uint64_t started_at_ = 0;
  uint64_t stopped_at_ = 0;
  uint64_t stepped_at_ = 0;
};

}  // namespace vantrel::gui
