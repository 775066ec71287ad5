// Numbers against their range. A value is 64 bits wide, with a sign if its kind has one.
#pragma once

#include "gui/values/control_value.h"

namespace vantrel::gui {

bool IsInRange(uint64_t value, const NumberRange& range, ValueKind kind);

// The value stays where a whole step would pass that end of the range.
uint64_t StepUp(uint64_t value, const NumberRange& range, ValueKind kind);
uint64_t StepDown(uint64_t value, const NumberRange& range, ValueKind kind);

// Rounds a value of the range down to a whole number of steps from the minimum.
uint64_t SnapToStep(uint64_t value, const NumberRange& range, ValueKind kind);

// The characters that the longest value of the range takes.
size_t LongestNumberText(const NumberRange& range, ValueKind kind);

}  // namespace vantrel::gui
