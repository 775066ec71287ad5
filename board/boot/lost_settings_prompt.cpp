#include "board/boot/lost_settings_prompt.h"

#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "platform/key_input.h"
#include "platform/result.h"
#include "platform/uefi/text_output.h"

namespace vantrel::board {

LostSettingsPrompt::LostSettingsPrompt(const MainFormSet& forms) {
  forms_ = &forms;
  IgnoreStatus(installed_.Install(nullptr, &protocol_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  IgnoreStatus(installed_policy_.Install(installed_.handle(), &policy_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

void LostSettingsPrompt::Prepare() {
  if (auto* self = LocateProtocol<FORCED_SETUP_PROTOCOL>()) {
    self->Request = kCmosFailFlag.ReadAs<CMOS_FAIL_FLAG>().value_or(CMOS_FAIL_FLAG{}).Failed;
  }
}

EFI_STATUS LostSettingsPrompt::AllowPrompt(FORCED_SETUP_PROTOCOL* /*forced_setup*/) {
  return SystemTable().ConIn && SystemTable().ConOut ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS LostSettingsPrompt::Prompt(uint8_t* result) {
  auto* console = SystemTable().ConOut;
  IgnoreStatus(console->ClearScreen(console),
               "the prompt is written over whatever a console that cannot be cleared shows");
  IgnoreStatus(console->OutputString(console, (forms_->String(main_forms::message::kLostSettings) + u"\r\n").c_str()),
               "a prompt that the console refuses still waits for its key");
  auto key = ReadKeyWithTimeout();
  while (key.status() == EFI_NOT_READY) key = ReadKeyWithTimeout();
  if (key && key->ScanCode == SCAN_F1) *result = FORCED_SETUP_PROTOCOL::kRequested;
  return key.status();
}

}  // namespace vantrel::board
