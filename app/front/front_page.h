#pragma once

namespace vantrel::app {

class Session;

// The start screen outside the setup pages: back into setup, on with the boot, the shell and the two boot pages.
void ShowFrontPage(Session& session);

}  // namespace vantrel::app
