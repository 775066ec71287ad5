#include "boot/platform_hooks/console_ready.h"

#include "platform/result.h"
#include "platform/uefi/text_input.h"

namespace vantrel::boot {

void ConsoleReady::SignalConsoleReady() {
  if (SystemTable().ConIn) {
    IgnoreStatus(SignalEventGroup(CONSOLE_IN_READY_GUID), "a signal that finds no listener changes nothing");
  } else if (!watch_ && !signalled_late_) {
    IgnoreStatus(watch_.WatchProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, [this] { OnTextInputArrival(); }),
                 "without the watch the group is signalled only when a later call finds the console");
  }
}

void ConsoleReady::OnTextInputArrival() {
  if (!SystemTable().ConIn) return;
  IgnoreStatus(SignalEventGroup(CONSOLE_IN_READY_GUID), "a signal that finds no listener changes nothing");
  signalled_late_ = true;
  watch_.Close();
}

}  // namespace vantrel::boot
