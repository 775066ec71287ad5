#include "boot/passwords/password_checks.h"

#include "boot/passwords/password_box.h"
#include "boot/passwords/password_prompt.h"
#include "boot/passwords/password_record.h"
#include "platform/result.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

using engine::AccessLevel;

constexpr uint64_t kTries = 3;

// As the delegate numbers them.
enum class Occasion : uint32_t { kBoot = 0, kSetup = 1 };

void DemandPassword(textui::TextUi& ui, Occasion occasion) {
  // For the halt too: no hot key may act from there.
  const auto pause = ui.keys.PauseTimer();
  uint64_t tries = kTries;
  AccessLevel& level = ui.engine.state.access_level;
  if (auto* delegate = ui.delegate.PrepareUiDelegate()) {
    level = static_cast<AccessLevel>(delegate->PasswordPrompt(static_cast<uint32_t>(occasion), &tries, nullptr));
  } else {
    level = PasswordPrompt(ui, tries);
  }
  if (level == AccessLevel::kNone) HaltAtKeyboard();
}

bool IsBootCheckDue(const BOOT_PASSWORD_POLICY_PROTOCOL* policy) {
  if (!policy || policy->SkipCheck == 0 || policy->ForceCheck == 1) return true;
  return kCheckUserPassword.ReadAs<uint8_t>().value_or(0) != 0;
}

}  // namespace

bool CheckUserPasswordAtBoot(textui::TextUi& ui) {
  return IsBootCheckDue(ui.control.password_policy()) && CheckBootPassword(ui);
}

bool CheckBootPassword(textui::TextUi& ui) {
  if (ui.engine.state.access_level != AccessLevel::kNone || !GetInstalledPasswords(ui.engine).user) return false;
  DemandPassword(ui, Occasion::kBoot);
  return true;
}

void CheckSetupPassword(textui::TextUi& ui) {
  if (ui.engine.state.access_level != AccessLevel::kNone) return;
  if (GetInstalledPasswords(ui.engine).admin) return DemandPassword(ui, Occasion::kSetup);
  IgnoreStatus(SetSystemAccess(ui.engine, AccessLevel::kFull),
               "the level holds for this start whether or not the store takes it");
}

}  // namespace vantrel::boot
