#pragma once

#include <optional>

#include "platform/protocol.h"
#include "platform/protocols/console_control.h"
#include "platform/text.h"

namespace vantrel::board {

// Starts the console with 100 x 31 cells, gives it its resolution back after a spell of graphics, and locks the keys.
class ConsoleControl {
 public:
  ConsoleControl();

  // Whether a key may reach its reader. While the keys are locked, it counts towards the password instead.
  bool Admit(char16_t character);

  EFI_CONSOLE_CONTROL_SCREEN_MODE mode() const { return mode_; }
  bool locked() const { return !password_.empty(); }

 private:
  using Self = EFI_CONSOLE_CONTROL_PROTOCOL;

  static EFI_STATUS EFIAPI GetMode(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, bool* has_graphics, bool* locked);
  static EFI_STATUS EFIAPI SetMode(Self* self, EFI_CONSOLE_CONTROL_SCREEN_MODE mode);
  static EFI_STATUS EFIAPI LockStdIn(Self* self, const char16_t* password);

  BoundProtocol<Self, ConsoleControl> protocol_{{GetMode, SetMode, LockStdIn}, this};
  InstalledProtocol installed_;
  EFI_CONSOLE_CONTROL_SCREEN_MODE mode_ = EfiConsoleControlScreenText;
  // The graphics mode in which the text console draws.
  std::optional<uint32_t> text_resolution_;
  Text password_;
  Text typed_;
};

}  // namespace vantrel::board
