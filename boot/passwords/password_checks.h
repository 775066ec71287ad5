// When a setup password is asked for. None of these returns after a prompt that failed.
#pragma once

#include "platform/variable.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// Another driver's request for the check at boot, whatever the board's policy says.
inline constexpr Variable kCheckUserPassword{u"CheckUserPSW", MakeGuid("EF08280A-BC68-491B-AB3B-592562DAE583")};

// An entry of HOOK_POST_SECURITY_CHECK: CheckBootPassword, unless the board's policy does without it.
bool CheckUserPasswordAtBoot(textui::TextUi& ui);

// Asks when there is a user password and no level has been granted yet. Returns whether it asked.
bool CheckBootPassword(textui::TextUi& ui);

// The first entry of HOOK_ENTER_SETUP. Asks when there is an administrator password and no level has been granted yet.
void CheckSetupPassword(textui::TextUi& ui);

}  // namespace vantrel::boot
