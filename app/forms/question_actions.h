// The rows that do something when they are chosen, rather than hold a value.
#pragma once

#include "app/forms/form_item.h"

namespace vantrel::app {

// Whether the control is a link to another form, and not one of setup's own commands.
bool IsSubmenu(Session& session, const engine::Control& control);

// For a link, a password or an action. Gives the page to show next, or kNoPage.
engine::PageIndex ActivateItem(Session& session, const FormItem& item);

}  // namespace vantrel::app
