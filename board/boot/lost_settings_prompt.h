#pragma once

#include "platform/protocol.h"
#include "platform/protocols/forced_setup.h"

namespace vantrel::board {

// Stops a start after the settings were lost, and offers setup.
class LostSettingsPrompt {
 public:
  LostSettingsPrompt();

 private:
  static void EFIAPI Prepare();
  static EFI_STATUS EFIAPI Prompt(uint8_t* result);
  static EFI_STATUS EFIAPI AllowPrompt(FORCED_SETUP_PROTOCOL* forced_setup);

  FORCED_SETUP_PROTOCOL protocol_{.Prompt = Prompt, .Prepare = Prepare};
  FORCED_SETUP_POLICY_PROTOCOL policy_{AllowPrompt};
  InstalledProtocol installed_;
  InstalledProtocol installed_policy_;
};

}  // namespace vantrel::board
