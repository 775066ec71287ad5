#pragma once

#include "platform/protocol.h"
#include "platform/protocols/forced_setup.h"

namespace vantrel::board {

class MainFormSet;

// Stops a start after the settings were lost, and offers setup.
class LostSettingsPrompt {
 public:
  explicit LostSettingsPrompt(const MainFormSet& forms);

 private:
  static void EFIAPI Prepare();
  static EFI_STATUS EFIAPI Prompt(uint8_t* result);
  static EFI_STATUS EFIAPI AllowPrompt(FORCED_SETUP_PROTOCOL* forced_setup);

  // The protocol's calls bring no context, and a board has one prompt.
  static inline const MainFormSet* forms_ = nullptr;

  FORCED_SETUP_PROTOCOL protocol_{.Prompt = Prompt, .Prepare = Prepare};
  FORCED_SETUP_POLICY_PROTOCOL policy_{AllowPrompt};
  InstalledProtocol installed_;
  InstalledProtocol installed_policy_;
};

}  // namespace vantrel::board
