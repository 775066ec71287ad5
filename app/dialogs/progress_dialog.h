#pragma once

#include "platform/protocols/post_services.h"
#include "platform/text.h"

namespace vantrel::app {

class Session;

// Opens, updates or closes the run's one progress box. It paints once and returns, and the user cannot close it.
void ShowProgress(Session& session, ProgressAction action, TextView title = {}, TextView message = {},
                  size_t percent = 0);

}  // namespace vantrel::app
