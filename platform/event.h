#pragma once

#include <functional>

#include "platform/firmware.h"
#include "platform/result.h"

namespace vantrel {

// Firmware timers count in units of 100 ns.
inline constexpr uint64_t kTimerMillisecond = 10'000;
inline constexpr uint64_t kTimerSecond = 1000 * kTimerMillisecond;

// A firmware event, closed with this object. Starting it again closes what it was before. A notification interrupts
// the main flow: it sets flags, or touches state that is its alone. It may close its own event, but not restart it.
class Event {
 public:
  using Notify = std::function<void()>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Close(); }

  // An event for somebody else to signal; with a group, it is signalled with the group.
  EFI_STATUS Create(Notify notify, EFI_TPL level = TPL_CALLBACK, const EFI_GUID* group = nullptr);

  // Without a notification the timer is one to poll with Check().
  EFI_STATUS StartTimer(EFI_TIMER_DELAY type, uint64_t time, Notify notify = {}, EFI_TPL level = TPL_CALLBACK);

  // Notifies whenever the protocol is installed.
  EFI_STATUS WatchProtocol(const EFI_GUID& protocol, Notify notify, EFI_TPL level = TPL_CALLBACK);
  // The next handle that the watch has not reported yet, or null.
  EFI_HANDLE NextArrival();

  void Signal() { IgnoreStatus(BootServices().SignalEvent(event_), "the firmware reports no failure of a signal"); }
  // Whether it was signalled since the last check.
  bool Check() { return event_ && BootServices().CheckEvent(event_) == EFI_SUCCESS; }
  void Close();

  explicit operator bool() const { return event_ != nullptr; }
  EFI_EVENT get() const { return event_; }

 private:
  static void EFIAPI Dispatch(EFI_EVENT event, void* self);
  EFI_STATUS Open(uint32_t type, Notify notify, EFI_TPL level, const EFI_GUID* group);
  EFI_STATUS CloseOnFailure(EFI_STATUS status);

  EFI_EVENT event_ = nullptr;
  void* registration_ = nullptr;
  Notify notify_;
};

// Signals a UEFI event group, such as EFI_EVENT_GROUP_READY_TO_BOOT.
EFI_STATUS SignalEventGroup(const EFI_GUID& group);

// Holds off the notifications up to `level` for a scope.
class RaisedPriority {
 public:
  explicit RaisedPriority(EFI_TPL level) : previous_(BootServices().RaiseTPL(level)) {}
  RaisedPriority(const RaisedPriority&) = delete;
  RaisedPriority& operator=(const RaisedPriority&) = delete;
  ~RaisedPriority() { BootServices().RestoreTPL(previous_); }

  EFI_TPL previous() const { return previous_; }

 private:
  EFI_TPL previous_;
};

}  // namespace vantrel
