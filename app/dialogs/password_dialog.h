#pragma once

#include <memory>

#include "engine/data/control.h"

namespace vantrel::app {

class Session;

// Lets the user set, change or clear the question's password, and returns when that is done or given up.
void OpenPasswordDialog(Session& session, std::shared_ptr<engine::Control> question);

}  // namespace vantrel::app
