#pragma once

#include "board/console/console_control.h"
#include "platform/protocols/key_code.h"

namespace vantrel::board {

// The key-code service, on top of the console's extended text input.
class KeyCode {
 public:
  explicit KeyCode(ConsoleControl& control);

 private:
  static EFI_STATUS EFIAPI Reset(KEY_CODE_PROTOCOL* self, bool extended);
  static EFI_STATUS EFIAPI ReadKey(KEY_CODE_PROTOCOL* self, KEY_CODE_DATA* key);

  ConsoleControl& control_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input_;
  BoundProtocol<KEY_CODE_PROTOCOL, KeyCode> protocol_{{Reset, ReadKey}, this};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
