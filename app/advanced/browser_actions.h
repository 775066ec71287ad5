#pragma once

#include <cstddef>

namespace vantrel::app {

class Session;

// Carries out the EFI_BROWSER_ACTION_REQUEST that a driver's callback answered with, for the form on the screen.
void RunBrowserAction(Session& session, size_t request);

}  // namespace vantrel::app
