#pragma once

#include "platform/protocols/user_profile.h"

namespace vantrel::app {

class Session;

// Lets the user load and save profiles until they leave. False, with nothing shown, when there is no USB drive.
bool RunUserProfilePage(Session& session, USER_PROFILE_CALLBACK callback);

}  // namespace vantrel::app
