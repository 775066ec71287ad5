#pragma once

#include <atomic>
#include <functional>

#include "platform/event.h"

namespace vantrel::update {

// The event by which a network driver says that an operation is over.
class Completion {
 public:
  EFI_STATUS Create();

  // The event for the next operation.
  EFI_EVENT Arm();

  // Calls `poll` until the event has been signalled. After a failure, which as a rule is EFI_TIMEOUT, the driver still
  // has the token: the caller must take it back.
  EFI_STATUS Wait(uint64_t seconds, const std::function<void()>& poll) const;

 private:
  Event event_;
  std::atomic<bool> done_ = false;
};

}  // namespace vantrel::update
