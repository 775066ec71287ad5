#include "board/console/key_code.h"

#include "platform/key_input.h"
#include "platform/result.h"

namespace vantrel::board {

KeyCode::KeyCode(ConsoleControl& control)
    : control_(control), input_(HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(SystemTable().ConsoleInHandle)) {
  if (!input_) return;
  protocol_.table.WaitForKey = input_->WaitForKeyEx;
  IgnoreStatus(installed_.Install(SystemTable().ConsoleInHandle, &protocol_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

EFI_STATUS KeyCode::Reset(KEY_CODE_PROTOCOL* self, bool extended) {
  auto* input = decltype(protocol_)::OwnerOf(self).input_;
  return input->Reset(input, extended);
}

EFI_STATUS KeyCode::ReadKey(KEY_CODE_PROTOCOL* self, KEY_CODE_DATA* key) {
  KeyCode& keyboard = decltype(protocol_)::OwnerOf(self);
  EFI_KEY_DATA data{};
  RETURN_IF_ERROR(keyboard.input_->ReadKeyStrokeEx(keyboard.input_, &data));
  if (!keyboard.control_.Admit(data.Key.UnicodeChar)) return EFI_NOT_READY;
  *key = ToKeyCodeData(data);
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
