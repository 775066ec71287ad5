// The hot keys that end in a question or in the save page. Each does nothing on a page where it has no place.
#pragma once

namespace vantrel::app {

class Session;

void SaveHotKey(Session& session);
void LoadPreviousValuesHotKey(Session& session);
void LoadOptimizedDefaultsHotKey(Session& session);
void HelpHotKey(Session& session);

}  // namespace vantrel::app
