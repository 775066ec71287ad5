#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "gui/view/view_ref.h"

namespace vantrel::gui {

class CDeferredCall;

// Runs the posted deferred calls near the end of each pass.
class CUpdateQueue {
 public:
  // The latest made first, and again for those that are posted meanwhile.
  void Process();

 private:
  friend class CDeferredCall;

  std::map<uint64_t, CDeferredCall*, std::greater<>> posted_;  // By serial number.
  uint64_t last_serial_ = 0;
  uint64_t running_serial_ = 0;
};

// Work to be done once the event at hand is over. It is dropped when `owner` is removed or this object is destroyed.
class CDeferredCall {
 public:
  CDeferredCall(CView& owner, std::function<void()> action);
  ~CDeferredCall() { Cancel(); }
  CDeferredCall(const CDeferredCall&) = delete;
  CDeferredCall& operator=(const CDeferredCall&) = delete;

  // However often it is posted, it runs once.
  void Post() { queue_.posted_.try_emplace(serial_, this); }
  void Cancel() { queue_.posted_.erase(serial_); }
  bool IsRunning() const { return queue_.running_serial_ == serial_; }

 private:
  friend class CUpdateQueue;

  CViewRef owner_;
  CUpdateQueue& queue_;
  const uint64_t serial_;
  std::function<void()> action_;
};

}  // namespace vantrel::gui
