#include "gui/values/value_text.h"

#include <algorithm>

#include "platform/format.h"

namespace vantrel::gui {
namespace {

bool IsEditableText(ValueKind kind) {
  return kind == ValueKind::kText || kind == ValueKind::kOption || kind == ValueKind::kPassword ||
         kind == ValueKind::kItemText;
}

std::optional<uint64_t> DecimalTextToNumber(TextView text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  const TextView digits(text.begin(), std::ranges::find_if_not(text, IsDigit));
  if (digits.empty()) return 0;

  const uint64_t most_positive = is_signed ? INT64_MAX : UINT64_MAX;
  const uint64_t most_negative = is_signed ? most_positive + 1 : 0;
  const auto magnitude = ParseUnsigned(digits);
  if (!magnitude || *magnitude > (negative ? most_negative : most_positive)) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

}  // namespace

uint64_t ReadNumberValue(uint64_t bits, ValueKind kind) {
  switch (kind) {
    case ValueKind::kUint8: return static_cast<uint8_t>(bits);
    case ValueKind::kUint16: return static_cast<uint16_t>(bits);
    case ValueKind::kUint32: return static_cast<uint32_t>(bits);
    case ValueKind::kInt8: return static_cast<int8_t>(bits);
    case ValueKind::kInt16: return static_cast<int16_t>(bits);
    case ValueKind::kInt32: return static_cast<int32_t>(bits);
    default: return bits;
  }
}

Text NumberToDisplayText(uint64_t bits, ValueKind kind, NumberDisplay display) {
  const uint64_t number = ReadNumberValue(bits, kind);
  if (display == NumberDisplay::kHexadecimal) return Format(u"%X", number);
  if (display != NumberDisplay::kSigned && display != NumberDisplay::kUnsigned) return {};
  return IsSigned(kind) ? Format(u"%d", static_cast<int64_t>(number)) : Format(u"%u", number);
}

Text TimeToDisplayText(const EFI_TIME& time, bool with_seconds) {
  if (with_seconds) return Format(u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
  return Format(u"%02d:%02d", time.Hour, time.Minute);
}

std::optional<Text> ValueToDisplayText(const ControlValue& value, ValueKind kind, NumberDisplay display) {
  if (const auto* number = std::get_if<uint64_t>(&value)) {
    if (IsNumber(kind)) return NumberToDisplayText(*number, kind, display);
    if (kind == ValueKind::kBoolean) return *number != 0 ? u"1" : u"0";
  } else if (const auto* text = std::get_if<Text>(&value)) {
    if (IsEditableText(kind) || kind == ValueKind::kReadOnlyText) return *text;
  } else if (const auto* time = std::get_if<EFI_TIME>(&value)) {
    if (kind == ValueKind::kDate) return Format(u"%02d/%02d/%04d", time->Month, time->Day, time->Year);
    if (kind == ValueKind::kTime) return TimeToDisplayText(*time, true);
    if (kind == ValueKind::kShortTime) return TimeToDisplayText(*time, false);
  }
  return std::nullopt;
}

std::optional<ControlValue> DisplayTextToValue(TextView text, ValueKind kind, NumberDisplay display) {
  if (IsEditableText(kind)) return Text(text);
  if (!IsNumber(kind)) return std::nullopt;
  const bool decimal = display == NumberDisplay::kSigned || display == NumberDisplay::kUnsigned;
  const auto number = decimal ? DecimalTextToNumber(text, IsSigned(kind)) : HexTextToNumber(text);
  if (!number) return std::nullopt;
  return *number;
}

std::optional<uint64_t> HexTextToNumber(TextView text) {
  constexpr unsigned kHexadecimal = 16;
  return text.empty() ? 0 : ParseUnsigned(text, kHexadecimal);
}

int GetNumberDigitCount(uint64_t bits, NumberDisplay display, ValueKind kind) {
  const uint64_t number = ReadNumberValue(bits, kind);
  if (number == 0) return 0;
  const ValueKind read_as = display == NumberDisplay::kUnsigned ? ValueKind::kUint64 : kind;
  return static_cast<int>(NumberToDisplayText(number, read_as, display).size());
}

}  // namespace vantrel::gui
