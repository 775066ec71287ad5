#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/uefi/system_table.h"
#include "tests/simulator/fault.h"
#include "tests/simulator/fiber.h"

namespace vantrel::sim {

class EventQueue;

// Virtual time is counted in nanoseconds from power-on.
inline constexpr uint64_t kMicrosecond = 1000;
inline constexpr uint64_t kMillisecond = 1000 * kMicrosecond;
inline constexpr uint64_t kSecond = 1000 * kMillisecond;
inline constexpr uint64_t kNever = ~uint64_t{0};

enum class RunState {
  kIdle,     // No started function is running, or it has returned. Timers still fire.
  kRunning,  // The started function is paused in the middle.
  // These end the run; only a power cycle brings the machine back.
  kReset,
  kHalted,
  kBooted,  // An operating system took over.
  kPowerCut,
  kHung,  // A call did not return within its limit.
};

const char* Name(RunState state);

// The one processor and its virtual clock. Time passes only when firmware code waits or polls.
class Processor {
 public:
  explicit Processor(EventQueue& events) : events_(events) {}

  void PowerOn(EFI_BOOT_SERVICES& services);
  // Gives up whatever is running.
  void PowerOff();

  // For the test.
  void Start(std::function<void()> main);
  void RunFor(uint64_t time);
  void RunToEnd(std::function<void()> function, uint64_t limit);
  void After(uint64_t time, std::function<void()> action) { actions_.emplace(now_ + time, std::move(action)); }

  // For the devices, while firmware code calls them.
  // Lets time pass. Timers fire, and the run may be paused here.
  void Advance(uint64_t time);
  // The cost of asking a device that has nothing to say.
  void Poll() { Advance(poll_time_); }
  [[noreturn]] void End(RunState state);

  RunState state() const;
  bool ended() const { return end_ != RunState::kIdle; }
  uint64_t now() const { return now_; }
  // A longer time makes a polling loop take fewer passes through the same wait.
  void set_poll_time(uint64_t time) { poll_time_ = time; }
  // A stall that this strikes returns `stall_overrun` late, as one does when the host takes the processor away.
  Fault& late_stalls() { return late_stalls_; }
  void set_stall_overrun(uint64_t time) { stall_overrun_ = time; }
  // The seconds of the last SetWatchdogTimer. The watchdog never bites.
  size_t watchdog_seconds() const { return watchdog_seconds_; }
  size_t DeepestStack() const;

 private:
  EFI_STATUS Stall(size_t microseconds);
  EFI_STATUS SetWatchdogTimer(size_t seconds, uint64_t code, size_t size, const char16_t* data);

  void Resume(Fiber& fiber, uint64_t time);
  void PauseIfDue();
  void RunDueActions();

  EventQueue& events_;
  Fiber main_;
  Fiber call_;
  Fiber* current_ = nullptr;  // Null while the test's own stack runs.
  RunState end_ = RunState::kIdle;
  uint64_t now_ = 0;
  uint64_t pause_at_ = 0;
  uint64_t time_without_fiber_ = 0;
  uint64_t poll_time_ = 250 * kMicrosecond;
  Fault late_stalls_;
  uint64_t stall_overrun_ = 250 * kMillisecond;
  size_t watchdog_seconds_ = 0;
  std::multimap<uint64_t, std::function<void()>> actions_;
};

}  // namespace vantrel::sim
