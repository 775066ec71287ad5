#pragma once

#include "engine/expression/operators.h"

namespace vantrel::engine {

// The share of ApplyOperator that takes or gives strings.
Result<IfrValue> ApplyTextOperator(IfrOpcode code, uint8_t format, Operands operands);

}  // namespace vantrel::engine
