#pragma once

namespace vantrel::app {

class Session;

// Lists what was changed, and offers to save it and reset.
void OpenSavePage(Session& session);

// Lists what the last such save changed.
void OpenChangeLogPage(Session& session);

}  // namespace vantrel::app
