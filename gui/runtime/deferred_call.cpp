#include "gui/runtime/deferred_call.h"

#include "gui/runtime/runtime.h"
#include "platform/scoped.h"

namespace vantrel::gui {
namespace {

// Calls that keep posting each other go on in the next pass, so that they cannot lock the user out.
constexpr int kMaxSweeps = 64;

}  // namespace

CDeferredCall::CDeferredCall(CView& owner, std::function<void()> action)
    : owner_(&owner), queue_(owner.runtime().updates()), serial_(++queue_.last_serial_), action_(std::move(action)) {}

void CUpdateQueue::Process() {
  for (int sweep = 0; sweep < kMaxSweeps && !posted_.empty(); ++sweep) {
    for (auto next = posted_.begin(); next != posted_.end();) {
      const auto [serial, call] = *next;
      posted_.erase(next);
      if (call->owner_) {
        const ScopedValue running(running_serial_, serial);
        // A copy, because the action may destroy its call.
        const std::function<void()> action = call->action_;
        action();
      }
      next = posted_.upper_bound(serial);
    }
  }
}

}  // namespace vantrel::gui
