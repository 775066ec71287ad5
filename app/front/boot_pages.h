// The pages that choose what boots, outside the forms.
#pragma once

#include "gui/style/picture.h"

namespace vantrel::boot {
struct BootOption;
}

namespace vantrel::app {

class Session;

// The kind of device that an option boots from, as a picture.
gui::Picture GetBootOptionIcon(const boot::BootOption& option);

// The stored boot order, to be rearranged. Leaving the page offers to store it.
void ShowBootOrderPage(Session& session);

// Every boot entry; the one that is chosen boots at once.
void ShowBootOverridePage(Session& session);

// The enabled entries in a dialog over the easy page, where the board allows that.
void BootMenuHotKey(Session& session);
void ShowBootMenuPopup(Session& session);

}  // namespace vantrel::app
