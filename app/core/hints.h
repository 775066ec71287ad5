// What a bar button tells about itself while the pointer rests on it.
#pragma once

#include "app/core/page.h"

namespace vantrel::app {

// Has `action` run for a click or Enter, and shows one of the driver's strings beside the button while the pointer is
// on it.
void OnActivateWithToolTip(Page& page, gui::CButtonControl& button, EFI_STRING_ID tool_tip, Action action);

// Gives the button its card about the FAQ, at the page's bottom right. It shows under the pointer, and from a click or
// Enter until the focus moves on.
void AttachFaqHint(Page& page, gui::CButtonControl& button);

}  // namespace vantrel::app
