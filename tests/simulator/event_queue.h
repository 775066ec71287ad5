#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/uefi/system_table.h"
#include "tests/simulator/processor.h"

namespace vantrel::sim {

// Events, their groups and timers, and the task priority.
class EventQueue {
 public:
  explicit EventQueue(Processor& processor) : processor_(processor) {}
  ~EventQueue();

  void PowerOn(EFI_BOOT_SERVICES& services);
  // From here on no notification runs, but the events can still be closed.
  void PowerOff();

  // An event of a simulated device: `notify` is host code, and the event is no leak.
  EFI_EVENT CreateForDevice(uint32_t type, EFI_TPL priority, std::function<void(EFI_EVENT)> notify);
  EFI_STATUS SignalEvent(EFI_EVENT id);
  EFI_STATUS SetTimer(EFI_EVENT id, EFI_TIMER_DELAY type, uint64_t ticks);
  void SignalGroup(const EFI_GUID& group);
  bool Exists(EFI_EVENT id) const { return events_.contains(id); }

  // For the processor.
  uint64_t NextTimer() const;
  void FireTimers();

  EFI_TPL priority() const { return priority_; }
  // The events that firmware code has created and not closed.
  size_t OpenEvents() const;

 private:
  struct Event {
    uint32_t type = 0;
    EFI_TPL priority = 0;
    std::function<void(EFI_EVENT)> notify;
    std::optional<EFI_GUID> group;
    bool of_device = false;
    bool signalled = false;
    uint64_t due = kNever;
    uint64_t period = 0;
  };

  EFI_TPL RaiseTpl(EFI_TPL priority);
  void RestoreTpl(EFI_TPL priority);
  EFI_STATUS CreateEvent(uint32_t type, EFI_TPL priority, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* id);
  EFI_STATUS CreateEventEx(uint32_t type, EFI_TPL priority, EFI_EVENT_NOTIFY notify, const void* context,
                           const EFI_GUID* group, EFI_EVENT* id);
  EFI_STATUS CloseEvent(EFI_EVENT id);
  EFI_STATUS CheckEvent(EFI_EVENT id);
  EFI_STATUS WaitForEvent(size_t count, const EFI_EVENT* ids, size_t* index);

  // Complains about an event that is closed already.
  Event* Find(EFI_EVENT id);
  EFI_STATUS TakeSignal(EFI_EVENT id);
  void Mark(EFI_EVENT id, Event& event);
  void Enqueue(EFI_EVENT id);
  // Runs the pending notifications whose priority is above the current one.
  void Dispatch();

  Processor& processor_;
  std::map<EFI_EVENT, Event> events_;
  std::vector<EFI_EVENT> pending_;
  EFI_TPL priority_ = TPL_APPLICATION;
  // Never later than the first timer that is due, so that the processor, which asks at every tick, need not look
  // through all the events each time: a firmware's timer interrupt costs nothing between its ticks either.
  uint64_t earliest_due_ = kNever;
};

}  // namespace vantrel::sim
