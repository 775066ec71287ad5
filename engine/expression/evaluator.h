// Evaluates IFR expressions over the working copy. `control` gives the package, its strings, and the page on which
// questions are looked for first; offsets are into the control's package.
#pragma once

#include "engine/data/control.h"
#include "engine/expression/ifr_value.h"
#include "engine/ifr/opcode.h"

namespace vantrel::engine {

struct Engine;

// The expression that a condition or a VALUE opcode heads. Any other opcode gives a value of type kOther.
Result<IfrValue> EvaluateIfrExpression(Engine& engine, const Control& control, uint32_t heading_offset);

// The expression that starts with `first`: one opcode, with its scope if it opens one. Undefined when it fails.
IfrValue EvaluateQuestionExpression(Engine& engine, const Control& control, Opcode first);

// Runs the READ, WRITE and default VALUE expressions of a question on a form map. READ's result becomes its value.
void RunQuestionExpressions(Engine& engine, const Control& control);

}  // namespace vantrel::engine
