#include "gui/values/number_range.h"

#include <algorithm>

#include "gui/values/value_text.h"

namespace vantrel::gui {
namespace {

bool IsBelow(uint64_t a, uint64_t b, ValueKind kind) {
  return IsSigned(kind) ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : a < b;
}

// Distances are taken without a sign, where they cannot overflow.
bool HasRoomForStep(uint64_t from, uint64_t to, uint64_t step, ValueKind kind) {
  return IsBelow(from, to, kind) && to - from >= step;
}

}  // namespace

bool IsInRange(uint64_t value, const NumberRange& range, ValueKind kind) {
  return !IsBelow(value, ReadNumberValue(range.minimum, kind), kind) &&
         !IsBelow(ReadNumberValue(range.maximum, kind), value, kind);
}

uint64_t StepUp(uint64_t value, const NumberRange& range, ValueKind kind) {
  return HasRoomForStep(value, ReadNumberValue(range.maximum, kind), range.step, kind) ? value + range.step : value;
}

uint64_t StepDown(uint64_t value, const NumberRange& range, ValueKind kind) {
  return HasRoomForStep(ReadNumberValue(range.minimum, kind), value, range.step, kind) ? value - range.step : value;
}

uint64_t SnapToStep(uint64_t value, const NumberRange& range, ValueKind kind) {
  return range.step == 0 ? value : value - (value - ReadNumberValue(range.minimum, kind)) % range.step;
}

size_t LongestNumberText(const NumberRange& range, ValueKind kind) {
  return std::max({1, GetNumberDigitCount(range.minimum, range.display, kind),
                   GetNumberDigitCount(range.maximum, range.display, kind)});
}

}  // namespace vantrel::gui
