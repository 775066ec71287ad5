#pragma once

#include <vector>

#include "engine/data/variable.h"
#include "platform/uefi/hii_config_access.h"

namespace vantrel::engine {

// What a driver finds when it calls back into the browser. Calls nest, so set the flags with a ScopedValue.
class CallbackState {
 public:
  // Says whose driver is being called, and about which variable. A null handle pops.
  void PushCurrentHiiHandle(EFI_HII_HANDLE handle, VariableIndex tag) {
    if (!handle) return PopCurrentHiiHandle();
    stack_.push_back({handle, tag});
  }
  void PopCurrentHiiHandle() {
    if (!stack_.empty()) stack_.pop_back();
  }
  EFI_HII_HANDLE current_handle() const { return stack_.empty() ? nullptr : stack_.back().handle; }
  VariableIndex current_tag() const { return stack_.empty() ? kSetupVariable : stack_.back().tag; }

  // The engine is inside a configuration-routing or configuration-access call.
  bool driver_call_running = false;
  // A callback, or a round of them, is under way.
  bool callback_active = false;
  BrowserAction current_browser_action{};
  // The driver's action request has reloaded the values, so the value of its callback is out of date.
  bool value_set_by_browser = false;

 private:
  struct Entry {
    EFI_HII_HANDLE handle;
    VariableIndex tag;
  };

  std::vector<Entry> stack_;
};

// Keeps a package list current until the end of the scope.
class [[nodiscard]] ScopedCurrentHandle {
 public:
  ScopedCurrentHandle(CallbackState& state, EFI_HII_HANDLE handle, VariableIndex tag)
      : state_(state), pushed_(handle != nullptr) {
    if (pushed_) state_.PushCurrentHiiHandle(handle, tag);
  }
  ScopedCurrentHandle(const ScopedCurrentHandle&) = delete;
  ScopedCurrentHandle& operator=(const ScopedCurrentHandle&) = delete;
  ~ScopedCurrentHandle() {
    if (pushed_) state_.PopCurrentHiiHandle();
  }

 private:
  CallbackState& state_;
  const bool pushed_;
};

}  // namespace vantrel::engine
