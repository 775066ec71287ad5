#pragma once

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// Lets a board that has a reason to stop this start prompt the user, who may then ask for setup.
void CheckForcedSetup(textui::TextUi& ui);

}  // namespace vantrel::boot
