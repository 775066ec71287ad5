#pragma once

#include <deque>

#include "platform/uefi/text_input.h"

namespace vantrel::board {

// Slips keys into the console's input while it lives. It takes over the two read slots in place, so that readers who
// already hold the protocols get the keys too.
class KeyInjector {
 public:
  KeyInjector();
  KeyInjector(const KeyInjector&) = delete;
  KeyInjector& operator=(const KeyInjector&) = delete;
  ~KeyInjector();

  void Press(EFI_INPUT_KEY key) { keys_.push_back(key); }

 private:
  static EFI_STATUS EFIAPI Read(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, EFI_INPUT_KEY* key);
  static EFI_STATUS EFIAPI ReadEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, EFI_KEY_DATA* data);
  bool Take(EFI_INPUT_KEY& key);

  static inline KeyInjector* instance_ = nullptr;  // `self` is the console's.

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input_;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input_ex_;
  decltype(&Read) console_read_ = nullptr;
  decltype(&ReadEx) console_read_ex_ = nullptr;
  std::deque<EFI_INPUT_KEY> keys_;
};

}  // namespace vantrel::board
