#include "tests/simulator/processor.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tests/simulator/event_queue.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {
namespace {

// A pause waits this long for a notification to finish, so that the test finds the machine at application priority.
constexpr uint64_t kPauseGrace = 10 * kMillisecond;
// Code that the test calls directly cannot be paused. When it has waited this long in all, it waits for ever.
constexpr uint64_t kLimitWithoutFiber = 600 * kSecond;
constexpr size_t kBootWatchdogSeconds = 300;

}  // namespace

const char* Name(RunState state) {
  switch (state) {
    case RunState::kIdle: return "idle";
    case RunState::kRunning: return "running";
    case RunState::kReset: return "reset";
    case RunState::kHalted: return "halted";
    case RunState::kBooted: return "booted";
    case RunState::kPowerCut: return "power cut";
    case RunState::kHung: return "hung";
  }
  return "";
}

void Processor::PowerOn(EFI_BOOT_SERVICES& services) {
  end_ = RunState::kIdle;
  now_ = time_without_fiber_ = 0;
  watchdog_seconds_ = kBootWatchdogSeconds;
  ServeTable<&Processor::Stall>(this, services.Stall, "Stall", TPL_HIGH_LEVEL);
  ServeTable<&Processor::SetWatchdogTimer>(this, services.SetWatchdogTimer, "SetWatchdogTimer", TPL_NOTIFY);
}

void Processor::PowerOff() {
  main_.Abandon();
  call_.Abandon();
  actions_.clear();
}

RunState Processor::state() const {
  if (ended()) return end_;
  return main_.active() ? RunState::kRunning : RunState::kIdle;
}

size_t Processor::DeepestStack() const { return std::max(main_.DeepestStack(), call_.DeepestStack()); }

void Processor::Start(std::function<void()> main) {
  if (state() != RunState::kIdle) return Complain(std::string("Start on a machine that is ") + Name(state()));
  main_.Begin(std::move(main));
  Resume(main_, 0);
}

void Processor::RunFor(uint64_t time) {
  const uint64_t until = now_ + time;
  if (state() == RunState::kRunning) Resume(main_, time);
  if (state() != RunState::kIdle || now_ >= until) return;
  main_.Begin([this, until] { Advance(until - now_); });
  Resume(main_, until - now_);
}

void Processor::RunToEnd(std::function<void()> function, uint64_t limit) {
  if (ended()) return Complain(std::string("Call on a machine that is ") + Name(state()));
  if (current_) {
    const FirmwareScope firmware;
    return function();
  }
  call_.Begin(std::move(function));
  Resume(call_, limit);
  if (ended() || !call_.active()) return;
  end_ = RunState::kHung;
  Complain("the call has not returned after " + std::to_string(limit / kMillisecond) + " ms");
}

void Processor::Resume(Fiber& fiber, uint64_t time) {
  if (current_) throw std::logic_error("only the test's own stack can run the machine");
  pause_at_ = now_ + time;
  current_ = &fiber;
  fiber.Resume();
  current_ = nullptr;
}

void Processor::Advance(uint64_t time) {
  const HostScope host;
  if (!current_ && (time_without_fiber_ += time) > kLimitWithoutFiber) End(RunState::kHung);
  const uint64_t until = now_ + time;
  while (now_ < until) {
    PauseIfDue();
    uint64_t next = std::min(until, events_.NextTimer());
    if (!actions_.empty()) next = std::min(next, actions_.begin()->first);
    if (current_) next = std::min(next, pause_at_ > now_ ? pause_at_ : pause_at_ + kPauseGrace);
    now_ = std::max(now_, next);
    RunDueActions();
    events_.FireTimers();
  }
}

void Processor::PauseIfDue() {
  const auto grace = [this] { return events_.priority() > TPL_APPLICATION ? kPauseGrace : 0; };
  while (current_ && now_ >= pause_at_ + grace()) current_->Yield();
}

void Processor::RunDueActions() {
  while (!actions_.empty() && actions_.begin()->first <= now_) actions_.extract(actions_.begin()).mapped()();
}

void Processor::End(RunState state) {
  const HostScope host;
  end_ = state;
  while (current_) current_->Yield();
  throw std::runtime_error(std::string("the machine is ") + Name(state) + " outside Machine::Start and Machine::Call");
}

EFI_STATUS Processor::Stall(size_t microseconds) {
  Advance(microseconds * kMicrosecond + (late_stalls_.Strikes() ? stall_overrun_ : 0));
  return EFI_SUCCESS;
}

EFI_STATUS Processor::SetWatchdogTimer(size_t seconds, uint64_t, size_t, const char16_t*) {
  watchdog_seconds_ = seconds;
  return EFI_SUCCESS;
}

}  // namespace vantrel::sim
