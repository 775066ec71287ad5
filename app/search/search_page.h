#pragma once

namespace vantrel::app {

class Session;

// Over the advanced or the easy page: finds settings by their English prompt, and lets them be changed on the spot.
void OpenSearch(Session& session);

}  // namespace vantrel::app
