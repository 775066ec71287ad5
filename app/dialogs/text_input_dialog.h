#pragma once

#include <optional>

#include "platform/text.h"
#include "platform/uefi/hii.h"

namespace vantrel::app {

class Session;

// Waits for one line of at most `longest` characters. Nothing when the user cancels.
std::optional<Text> AskForText(Session& session, Text title, Text prompt, size_t longest, TextView initial = {});

// The same for another driver, whose `text` holds `length` characters, the terminator among them: at most length - 1
// are typed. Cancel leaves it as it is. Without a handle, the title and the prompt are general ones.
EFI_STATUS ShowTextInputDialog(Session& session, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID prompt,
                               char16_t* text, size_t length);

}  // namespace vantrel::app
