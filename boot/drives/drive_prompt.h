#pragma once

#include "platform/protocols/hdd_security.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// Asks for a locked drive's user password and then, if it has one, for its master password. The drive may stay locked.
void PromptHddPasswords(textui::TextUi& ui, IDE_SECURITY_DEVICE& drive);

}  // namespace vantrel::boot
