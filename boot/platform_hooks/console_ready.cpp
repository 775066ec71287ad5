#include "boot/platform_hooks/console_ready.h"

#include "platform/uefi/text_input.h"

namespace vantrel::boot {

void ConsoleReady::SignalConsoleReady() {
  if (SystemTable().ConIn) {
    SignalEventGroup(CONSOLE_IN_READY_GUID);
  } else if (!watch_ && !signalled_late_) {
    watch_.WatchProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, [this] { OnTextInputArrival(); });
  }
}

void ConsoleReady::OnTextInputArrival() {
  if (!SystemTable().ConIn) return;
  SignalEventGroup(CONSOLE_IN_READY_GUID);
  signalled_late_ = true;
  watch_.Close();
}

}  // namespace vantrel::boot
