// The opcodes of an expression that need nothing but their operands.
#pragma once

#include <optional>
#include <span>

#include "engine/expression/ifr_value.h"

namespace vantrel::engine {

// In the order in which they were pushed.
using Operands = std::span<const IfrValue>;

// How many operands the opcode takes; nothing when it is none of these operators.
std::optional<size_t> OperandCount(IfrOpcode code);

// `format` is the byte after the opcode's header, which TO_STRING, FIND and SPAN have.
Result<IfrValue> ApplyOperator(IfrOpcode code, uint8_t format, Operands operands);

}  // namespace vantrel::engine
