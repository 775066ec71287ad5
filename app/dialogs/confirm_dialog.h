#pragma once

#include "app/core/page.h"
#include "engine/defaults/confirmation.h"

namespace vantrel::app {

// Asks with "Ok" and "Cancel", and returns at once. The dialog is closed before its action runs; Esc cancels.
void ShowConfirmDialog(Session& session, engine::Confirmation question, Action on_ok = {}, Action on_cancel = {});

}  // namespace vantrel::app
