#pragma once

namespace vantrel::app {

class Session;

// The menu that POST was asked for. Returns when the user chose setup, or when every enabled entry has come back.
void RunGuiBootMenu(Session& session);

}  // namespace vantrel::app
