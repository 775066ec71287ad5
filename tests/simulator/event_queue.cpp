/*
 * Simulates the boot services for events, timers and task priorities. A signal either sets an
 * event's flag, which TakeSignal later reads and clears, or puts its id in pending_. Dispatch is
 * the one place that calls notifications: it takes them from pending_ while their priority is
 * above priority_. So code that queues an event or lowers the priority calls Dispatch afterwards.
 * Time comes from the processor: SetTimer turns a delay into a due time, and FireTimers signals
 * the events whose time has come.
 */
#include "tests/simulator/event_queue.h"

#include <algorithm>
#include <utility>

#include "tests/simulator/service.h"

namespace vantrel::sim {
namespace {

constexpr uint64_t kTimerUnit = 100;
// The period of a periodic timer that asks for 0: every timer interrupt.
constexpr uint64_t kTimerInterrupt = 10 * kMillisecond;
constexpr uint32_t kNotifyTypes = EVT_NOTIFY_WAIT | EVT_NOTIFY_SIGNAL;
constexpr EFI_TPL kBelowHighLevel = TPL_HIGH_LEVEL - 1;

}  // namespace

// The global pointer would otherwise outlive the queue that it refers to.
EventQueue::~EventQueue() { table_owner<EventQueue> = nullptr; }

// Device events are dropped here too, so devices must create theirs afterwards. earliest_due_ may
// keep an old value, which can only be too early; the next FireTimers that reaches it works it out
// again.
void EventQueue::PowerOn(EFI_BOOT_SERVICES& services) {
  events_.clear();
  pending_.clear();
  priority_ = TPL_APPLICATION;
  ServeTable<&EventQueue::RaiseTpl>(this, services.RaiseTPL, "RaiseTPL", TPL_HIGH_LEVEL);
  ServeTable<&EventQueue::RestoreTpl>(this, services.RestoreTPL, "RestoreTPL", TPL_HIGH_LEVEL);
  ServeTable<&EventQueue::CreateEvent>(this, services.CreateEvent, "CreateEvent", kBelowHighLevel);
  ServeTable<&EventQueue::CreateEventEx>(this, services.CreateEventEx, "CreateEventEx", kBelowHighLevel);
  ServeTable<&EventQueue::CloseEvent>(this, services.CloseEvent, "CloseEvent", kBelowHighLevel);
  ServeTable<&EventQueue::SignalEvent>(this, services.SignalEvent, "SignalEvent", TPL_HIGH_LEVEL);
  ServeTable<&EventQueue::CheckEvent>(this, services.CheckEvent, "CheckEvent", kBelowHighLevel);
  ServeTable<&EventQueue::WaitForEvent>(this, services.WaitForEvent, "WaitForEvent", TPL_APPLICATION);
  ServeTable<&EventQueue::SetTimer>(this, services.SetTimer, "SetTimer", kBelowHighLevel);
}

void EventQueue::PowerOff() {
  // The events stay in the map, so that CloseEvent still finds them. Ids left in pending_ would
  // then run only this empty function.
  for (auto& [id, event] : events_) event.notify = [](EFI_EVENT) {};
  priority_ = TPL_APPLICATION;
}

EFI_TPL EventQueue::RaiseTpl(EFI_TPL priority) {
  if (priority < priority_ || priority > TPL_HIGH_LEVEL) Complain("RaiseTPL to a lower or unknown priority");
  return std::exchange(priority_, priority);
}

void EventQueue::RestoreTpl(EFI_TPL priority) {
  if (priority > priority_ || priority < TPL_APPLICATION) Complain("RestoreTPL to a higher or unknown priority");
  priority_ = priority;
  // Lowering the priority can release notifications that were held back: one at TPL_CALLBACK,
  // signalled under TPL_NOTIFY, runs here on the way back to TPL_APPLICATION.
  Dispatch();
}

EFI_EVENT EventQueue::CreateForDevice(uint32_t type, EFI_TPL priority, std::function<void(EFI_EVENT)> notify) {
  const HostScope host;
  EFI_EVENT id = NewToken();
  // The priority is not checked here, but Dispatch runs a notification only if it is above
  // TPL_APPLICATION.
  events_[id] = {.type = type, .priority = priority, .notify = std::move(notify), .of_device = true};
  return id;
}

EFI_STATUS EventQueue::CreateEvent(uint32_t type, EFI_TPL priority, EFI_EVENT_NOTIFY notify, void* context,
                                   EFI_EVENT* id) {
  return CreateEventEx(type, priority, notify, context, nullptr, id);
}

EFI_STATUS EventQueue::CreateEventEx(uint32_t type, EFI_TPL priority, EFI_EVENT_NOTIFY notify, const void* context,
                                     const EFI_GUID* group, EFI_EVENT* id) {
  // An event may notify on wait or on signal, but not both.
  if (!id || (type & kNotifyTypes) == kNotifyTypes) return EFI_INVALID_PARAMETER;
  // Without a notify flag, event.notify stays empty. Mark and TakeSignal queue only events that
  // have such a flag, so Dispatch does not call an empty function.
  Event event{.type = type, .priority = priority};
  if (type & kNotifyTypes) {
    if (!notify || priority <= TPL_APPLICATION || priority >= TPL_HIGH_LEVEL) return EFI_INVALID_PARAMETER;
    event.notify = [notify, context](EFI_EVENT self) {
      const FirmwareScope firmware;
      notify(self, const_cast<void*>(context));
    };
  }
  if (group) event.group = *group;
  *id = NewToken();
  events_[*id] = std::move(event);
  return EFI_SUCCESS;
}

EFI_STATUS EventQueue::CloseEvent(EFI_EVENT id) {
  if (!Find(id)) return EFI_INVALID_PARAMETER;
  events_.erase(id);
  // Dispatch looks up each pending id with at(), which throws for an event that is gone.
  std::erase(pending_, id);
  return EFI_SUCCESS;
}

EFI_STATUS EventQueue::SignalEvent(EFI_EVENT id) {
  const HostScope host;
  Event* event = Find(id);
  if (!event) return EFI_INVALID_PARAMETER;
  if (event->group) {
    SignalGroup(EFI_GUID(*event->group));
    return EFI_SUCCESS;
  }
  Mark(id, *event);
  Dispatch();
  return EFI_SUCCESS;
}

void EventQueue::SignalGroup(const EFI_GUID& group) {
  const HostScope host;
  for (auto& [id, event] : events_) {
    // Notifications must wait until the loop is over, since they may create or close events and so
    // change the map. The whole group is therefore marked before the first one runs.
    if (event.group == group) Mark(id, event);
  }
  Dispatch();
}

EFI_STATUS EventQueue::CheckEvent(EFI_EVENT id) {
  const EFI_STATUS status = TakeSignal(id);
  // The status is already taken, so a signal that arrives during Poll is reported by the next
  // call.
  if (status == EFI_NOT_READY) processor_.Poll();
  return status;
}

EFI_STATUS EventQueue::WaitForEvent(size_t count, const EFI_EVENT* ids, size_t* index) {
  if (priority_ != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0 || !ids) return EFI_INVALID_PARAMETER;
  while (true) {
    // The lowest index wins and the others keep their signals: if events 0 and 2 are both
    // signalled, this call returns 0 and leaves 2 for a later one.
    for (size_t i = 0; i < count; ++i) {
      const EFI_STATUS status = TakeSignal(ids[i]);
      if (status == EFI_NOT_READY) continue;
      if (index) *index = i;
      return status;
    }
    processor_.Advance(kMillisecond);
  }
}

EFI_STATUS EventQueue::SetTimer(EFI_EVENT id, EFI_TIMER_DELAY type, uint64_t ticks) {
  Event* event = Find(id);
  if (!event || !(event->type & EVT_TIMER)) return EFI_INVALID_PARAMETER;
  const uint64_t now = processor_.now();
  // The cap keeps now + delay from passing kNever and wrapping. If 250 were left until kNever, 2
  // or more ticks would all give 200.
  uint64_t delay = std::min(ticks, (kNever - now) / kTimerUnit) * kTimerUnit;
  // A period of 0 marks a one-shot timer, so a periodic one must not keep it.
  if (type == TimerPeriodic && delay == 0) delay = kTimerInterrupt;
  event->period = type == TimerPeriodic ? delay : 0;
  event->due = type == TimerCancel ? kNever : now + delay;
  earliest_due_ = std::min(earliest_due_, event->due);
  return EFI_SUCCESS;
}

// At worst early, when a timer was cancelled or closed: the processor then stops there for nothing, and learns better.
uint64_t EventQueue::NextTimer() const { return earliest_due_; }

void EventQueue::FireTimers() {
  if (processor_.now() >= earliest_due_) {
    earliest_due_ = kNever;
    for (auto& [id, event] : events_) {
      if (event.due <= processor_.now()) {
        // Counted from now and not from the missed due time, so late periods are not made up. With
        // period 100 and due time 1000, a call at 1250 signals once and sets 1350.
        event.due = event.period != 0 ? processor_.now() + event.period : kNever;
        Mark(id, event);
      }
      earliest_due_ = std::min(earliest_due_, event.due);
    }
  }
  Dispatch();
}

size_t EventQueue::OpenEvents() const {
  return std::ranges::count_if(events_, [](const auto& entry) { return !entry.second.of_device; });
}

EventQueue::Event* EventQueue::Find(EFI_EVENT id) {
  const auto found = events_.find(id);
  if (found != events_.end()) return &found->second;
  if (id) Complain("an event was used after it was closed");
  return nullptr;
}

EFI_STATUS EventQueue::TakeSignal(EFI_EVENT id) {
  Event* event = Find(id);
  if (!event || (event->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (!event->signalled && (event->type & EVT_NOTIFY_WAIT)) {
    Enqueue(id);
    Dispatch();
    // The notification may have closed the event, which leaves `event` dangling. Other changes to
    // the map do not move it.
    if (!Exists(id)) return EFI_INVALID_PARAMETER;
  }
  return std::exchange(event->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

void EventQueue::Mark(EFI_EVENT id, Event& event) {
  if (event.type & EVT_NOTIFY_SIGNAL) return Enqueue(id);
  event.signalled = true;
}

void EventQueue::Enqueue(EFI_EVENT id) {
  // Several signals before the notification runs lead to one call.
  if (std::ranges::find(pending_, id) == pending_.end()) pending_.push_back(id);
}

void EventQueue::Dispatch() {
  while (!pending_.empty()) {
    // The first of equal priorities is taken, so these run in the order in which they were
    // signalled.
    const auto next = std::ranges::max_element(pending_, {}, [this](EFI_EVENT id) { return events_.at(id).priority; });
    EFI_EVENT id = *next;
    const Event event = events_.at(id);  // A copy, since the notification may close its own event.
    if (event.priority <= priority_) return;
    // Removed before the call, so that a signal from within the notification queues it again, to
    // run after it returns.
    pending_.erase(next);
    const EFI_TPL interrupted = std::exchange(priority_, event.priority);
    event.notify(id);
    if (priority_ != event.priority) Complain("a notification returned at another priority than it was called at");
    priority_ = interrupted;
  }
}

}  // namespace vantrel::sim
