#pragma once

namespace vantrel::app {
class Session;
}

namespace vantrel::update {

class Connection;

// Opens the flash tool over whatever is shown. In the flash-update boot mode it flashes the capsule without asking.
void EnterQikFlash(app::Session& session, Connection& connection);

}  // namespace vantrel::update
