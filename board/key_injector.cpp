#include "board/key_injector.h"

#include "platform/protocol.h"

namespace vantrel::board {

KeyInjector::KeyInjector()
    : input_(SystemTable().ConIn),
      input_ex_(HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(SystemTable().ConsoleInHandle)) {
  instance_ = this;
  if (input_) console_read_ = std::exchange(input_->ReadKeyStroke, &Read);
  if (input_ex_) console_read_ex_ = std::exchange(input_ex_->ReadKeyStrokeEx, &ReadEx);
}

KeyInjector::~KeyInjector() {
  if (input_) input_->ReadKeyStroke = console_read_;
  if (input_ex_) input_ex_->ReadKeyStrokeEx = console_read_ex_;
}

bool KeyInjector::Take(EFI_INPUT_KEY& key) {
  if (keys_.empty()) return false;
  key = keys_.front();
  keys_.pop_front();
  return true;
}

EFI_STATUS KeyInjector::Read(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, EFI_INPUT_KEY* key) {
  return instance_->Take(*key) ? EFI_SUCCESS : instance_->console_read_(self, key);
}

EFI_STATUS KeyInjector::ReadEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, EFI_KEY_DATA* data) {
  if (!instance_->Take(data->Key)) return instance_->console_read_ex_(self, data);
  data->KeyState = {EFI_SHIFT_STATE_VALID, 0};
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
