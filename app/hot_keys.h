#pragma once

#include "platform/protocols/key_code.h"

namespace vantrel::app {

class Session;

// For a key that the current page had no use for. Each handler decides on which pages it acts.
void DispatchGuiHotKey(Session& session, const KEY_CODE_DATA& key);

}  // namespace vantrel::app
