#include "update/net/completion.h"

#include "platform/result.h"

namespace vantrel::update {

EFI_STATUS Completion::Create() {
  return event_.Create([this] { done_ = true; });
}

EFI_EVENT Completion::Arm() {
  done_ = false;
  return event_.get();
}

EFI_STATUS Completion::Wait(uint64_t seconds, const std::function<void()>& poll) const {
  if (done_) return EFI_SUCCESS;
  Event deadline;
  RETURN_IF_ERROR(deadline.StartTimer(TimerRelative, seconds * kTimerSecond));
  while (!done_ && !deadline.Check()) poll();
  return done_ ? EFI_SUCCESS : EFI_TIMEOUT;
}

}  // namespace vantrel::update
