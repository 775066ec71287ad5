#include "platform/event.h"

#include <utility>

#include "platform/result.h"

namespace vantrel {

EFI_STATUS Event::Create(Notify notify, EFI_TPL level, const EFI_GUID* group) {
  return Open(0, std::move(notify), level, group);
}

EFI_STATUS Event::StartTimer(EFI_TIMER_DELAY type, uint64_t time, Notify notify, EFI_TPL level) {
  RETURN_IF_ERROR(Open(EVT_TIMER, std::move(notify), level, nullptr));
  return CloseOnFailure(BootServices().SetTimer(event_, type, time));
}

EFI_STATUS Event::WatchProtocol(const EFI_GUID& protocol, Notify notify, EFI_TPL level) {
  RETURN_IF_ERROR(Create(std::move(notify), level));
  return CloseOnFailure(BootServices().RegisterProtocolNotify(&protocol, event_, &registration_));
}

EFI_HANDLE Event::NextArrival() {
  if (!registration_) return nullptr;
  EFI_HANDLE handle = nullptr;
  size_t size = sizeof(handle);
  return EFI_ERROR(BootServices().LocateHandle(ByRegisterNotify, nullptr, registration_, &size, &handle)) ? nullptr
                                                                                                          : handle;
}

void Event::Close() {
  // The notification is kept, as it may be the caller.
  registration_ = nullptr;
  if (event_)
    IgnoreStatus(BootServices().CloseEvent(std::exchange(event_, nullptr)),
                 "an event that cannot be closed is one the firmware no longer holds");
}

void EFIAPI Event::Dispatch(EFI_EVENT, void* self) { static_cast<Event*>(self)->notify_(); }

EFI_STATUS Event::Open(uint32_t type, Notify notify, EFI_TPL level, const EFI_GUID* group) {
  Close();
  notify_ = std::move(notify);
  const EFI_EVENT_NOTIFY dispatch = notify_ ? Dispatch : nullptr;
  if (dispatch) type |= EVT_NOTIFY_SIGNAL;
  EFI_EVENT event = nullptr;
  RETURN_IF_ERROR(group ? BootServices().CreateEventEx(type, level, dispatch, this, group, &event)
                        : BootServices().CreateEvent(type, level, dispatch, this, &event));
  event_ = event;
  return EFI_SUCCESS;
}

EFI_STATUS Event::CloseOnFailure(EFI_STATUS status) {
  if (EFI_ERROR(status)) Close();
  return status;
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
  Event member;
  RETURN_IF_ERROR(member.Create([] {}, TPL_CALLBACK, &group));
  member.Signal();
  return EFI_SUCCESS;
}

}  // namespace vantrel
