#pragma once

#include "platform/event.h"

namespace vantrel::boot {

inline constexpr EFI_GUID CONSOLE_IN_READY_GUID = MakeGuid("1BB13967-8B24-411B-9828-18D285A9CC4D");

// Tells other drivers, by an event group, that they can read keys.
class ConsoleReady {
 public:
  // At once when there is a console input; else once, when it arrives.
  void SignalConsoleReady();

 private:
  void OnTextInputArrival();

  Event watch_;
  bool signalled_late_ = false;
};

}  // namespace vantrel::boot
