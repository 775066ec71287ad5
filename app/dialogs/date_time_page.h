#pragma once

namespace vantrel::app {

class Session;

// The dialog that sets the clock. It shows the time running until the user starts to edit.
void OpenDateTimePage(Session& session);

}  // namespace vantrel::app
