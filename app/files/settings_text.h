#pragma once

#include "platform/text.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// The contents of a text file: a byte-order mark, the time, and a line "prompt [value]" for each setting as it is now.
// Empty when there is no setting.
Text BuildSettingsText(engine::Engine& engine);

}  // namespace vantrel::app
