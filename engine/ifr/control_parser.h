#pragma once

#include "engine/data/control.h"
#include "engine/ifr/opcode.h"

namespace vantrel::engine {

// kNone for an opcode that makes no control.
ControlType GetControlType(Opcode opcode);

// What a statement and its scope say of themselves: type, strings, flags and defaults. The default of a string or a
// password is still a string id.
Control ParseControl(Opcode statement, bool on_form_map);

}  // namespace vantrel::engine
