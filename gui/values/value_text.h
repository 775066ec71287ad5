// From values to the texts that show them, and back.
#pragma once

#include <optional>

#include "gui/values/control_value.h"

namespace vantrel::gui {

// Cuts the bits to the kind's width and widens them again, with the sign if the kind has one.
uint64_t ReadNumberValue(uint64_t bits, ValueKind kind);

// In decimal, only a signed kind can come out negative. Hexadecimal is in capitals, without a prefix.
Text NumberToDisplayText(uint64_t bits, ValueKind kind, NumberDisplay display);
Text TimeToDisplayText(const EFI_TIME& time, bool with_seconds);
// Nothing when the value is not of that kind. Dates have the month first.
std::optional<Text> ValueToDisplayText(const ControlValue& value, ValueKind kind,
                                       NumberDisplay display = NumberDisplay::kSigned);

// A text as it is, or a number. Decimal may have white space and a sign in front and ends at the first other
// character; no digits are 0. Nothing comes of a number that 64 bits of the kind's signedness cannot hold, of bad
// hexadecimal, or of a kind that is not typed. The number is not cut to the kind's width: check its range.
std::optional<ControlValue> DisplayTextToValue(TextView text, ValueKind kind, NumberDisplay display);
// Digits alone; none are 0.
std::optional<uint64_t> HexTextToNumber(TextView text);

// A minus sign counts, and zero has no digits.
int GetNumberDigitCount(uint64_t bits, NumberDisplay display, ValueKind kind);

}  // namespace vantrel::gui
