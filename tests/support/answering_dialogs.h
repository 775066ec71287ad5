#pragma once

#include <vector>

#include "engine/dialogs.h"
#include "tests/simulator/heap.h"

namespace vantrel {

// Stands in for the dialogs: notes each message box and answers it with one button at once. The others are refused.
class AnsweringDialogs final : public engine::Dialogs {
 public:
  struct Box {
    Text title;
    Text message;
    uint8_t type;
  };

  explicit AnsweringDialogs(uint8_t answer = 0) : answer_(answer) {}

  Result<uint8_t> ShowMessageBox(TextView title, TextView message, uint8_t type) override {
    const sim::HostScope host;
    shown.push_back({Text(title), Text(message), type});
    return answer_;
  }
  EFI_STATUS ShowInfoBox(const char16_t*, const char16_t*, size_t, EFI_EVENT*) override { return EFI_UNSUPPORTED; }
  EFI_STATUS ShowMenu(EFI_HII_HANDLE, EFI_STRING_ID, EFI_STRING_ID, LIST_ITEM*, uint16_t, uint16_t*) override {
    return EFI_UNSUPPORTED;
  }
  EFI_STATUS ShowMessageBoxEx(const char16_t*, const char16_t*, const char16_t*, uint32_t, uint8_t,
                              const EFI_STRING_ID*, uint16_t, const KEY_SPEC*, uint16_t, uint8_t*, KEY_SPEC*) override {
    return EFI_UNSUPPORTED;
  }
  EFI_STATUS ShowProgressPopup(ProgressAction, const char16_t*, const char16_t*, const char16_t*, size_t, void**,
                               KEY_SPEC*) override {
    return EFI_UNSUPPORTED;
  }
  EFI_STATUS ShowTextBox(EFI_HII_HANDLE, EFI_STRING_ID, TEXT_BOX_FIELD*, size_t, TEXT_BOX_VALIDATE) override {
    return EFI_UNSUPPORTED;
  }
  EFI_STATUS InitProgressBar(size_t, size_t, size_t, size_t, size_t) override { return EFI_UNSUPPORTED; }
  EFI_STATUS AdvanceProgressBar() override { return EFI_UNSUPPORTED; }

  std::vector<Box> shown;

 private:
  uint8_t answer_;
};

}  // namespace vantrel
