#pragma once

namespace vantrel::app {

class Session;

// The page on which each fan gets its profile, its output mode and its manual curve.
void OpenFanPage(Session& session);
// F6, on the advanced and the easy page.
void FanPageHotKey(Session& session);

}  // namespace vantrel::app
