#include "engine/expression/text_operators.h"

#include <algorithm>

#include "engine/strings/hii_protocols.h"
#include "platform/format.h"

namespace vantrel::engine {
namespace {

// Joining a text to itself doubles it, so a few opcodes could otherwise ask for all the memory there is.
constexpr size_t kLongestText = 4096;
constexpr size_t kMostHexDigits = 16;
constexpr uint64_t kNotFound = UINT64_MAX;

enum class NumberFormat : uint8_t { kUnsigned, kSigned, kLowerHex, kUpperHex };
enum class FindFormat : uint8_t { kExact, kAnyCase };
enum class SpanFormat : uint8_t { kFirstInside, kFirstOutside };

Result<IfrValue> ChangeCase(const IfrValue& operand, bool to_upper) {
  if (!operand.IsString()) return EFI_UNSUPPORTED;
  auto* collation = LocateUnicodeCollation();
  if (!collation) return EFI_NOT_FOUND;
  Text text = operand.text;
  (to_upper ? collation->StrUpr : collation->StrLwr)(collation, text.data());
  return IfrValue::String(std::move(text));
}

Result<IfrValue> Match(const IfrValue& pattern, const IfrValue& text) {
  if (!pattern.IsString() || !text.IsString()) return EFI_UNSUPPORTED;
  auto* collation = LocateUnicodeCollation();
  if (!collation) return EFI_NOT_FOUND;
  return IfrValue::Boolean(collation->MetaiMatch(collation, text.text.c_str(), pattern.text.c_str()));
}

TextView LeadingRun(TextView text, TextView allowed) { return text.substr(0, text.find_first_not_of(allowed)); }

Result<IfrValue> ToUint(const IfrValue& operand) {
  if (operand.IsNumber()) return IfrValue::Number(operand.number);
  if (!operand.IsString()) return EFI_UNSUPPORTED;

  constexpr TextView kHexPrefix = u"0X";
  const Text upper = ToUpperAscii(operand.text);
  TextView text = upper;
  if (const size_t prefix = text.find(kHexPrefix); prefix != TextView::npos) {
    const TextView digits = LeadingRun(text.substr(prefix + kHexPrefix.size()), u"0123456789ABCDEF");
    if (digits.size() > kMostHexDigits) return EFI_BUFFER_TOO_SMALL;
    return IfrValue::Number(ParseUnsigned(digits, 16).value_or(0));
  }
  text.remove_prefix(LeadingRun(text, u" \t").size());
  const auto number = ParseUnsigned(LeadingRun(text, u"0123456789"));
  return number ? IfrValue::Number(*number) : IfrValue();
}

Result<IfrValue> ToString(const IfrValue& operand, NumberFormat format) {
  if (format > NumberFormat::kUpperHex) return EFI_UNSUPPORTED;
  if (operand.IsString()) return operand;
  if (operand.type == IfrType::kBoolean) return IfrValue::String(operand.IsTrue() ? u"True" : u"False");
  if (operand.type > IfrType::kUint64) return EFI_UNSUPPORTED;
  if (format == NumberFormat::kSigned) return IfrValue::String(Format(u"%d", static_cast<int64_t>(operand.number)));
  if (format == NumberFormat::kUnsigned) return IfrValue::String(Format(u"%u", operand.number));
  return IfrValue::String(Format(format == NumberFormat::kLowerHex ? u"%x" : u"%X", operand.number));
}

IfrValue ToBoolean(const IfrValue& operand) {
  if (operand.IsNumber()) return IfrValue::Boolean(operand.IsTrue());
  if (operand.text == u"true") return IfrValue::Boolean(true);
  if (operand.text == u"false") return IfrValue::Boolean(false);
  return {};
}

Result<IfrValue> Catenate(const IfrValue& first, const IfrValue& second) {
  if (!first.IsString() || !second.IsString()) return EFI_UNSUPPORTED;
  if (first.text.size() + second.text.size() > kLongestText) return EFI_OUT_OF_RESOURCES;
  return IfrValue::String(first.text + second.text);
}

Result<IfrValue> Mid(const IfrValue& source, const IfrValue& position, const IfrValue& length) {
  if (!position.IsNumber() || !length.IsNumber()) return EFI_INVALID_PARAMETER;
  if (!source.IsString()) return EFI_UNSUPPORTED;
  return IfrValue::String(source.text.substr(std::min<uint64_t>(position.number, source.text.size()), length.number));
}

Result<IfrValue> Find(TextView text, TextView part, uint64_t start, FindFormat format) {
  if (format > FindFormat::kAnyCase) return EFI_UNSUPPORTED;
  if (start >= text.size()) return IfrValue::Number(kNotFound);
  const size_t found =
      format == FindFormat::kExact ? text.find(part, start) : ToUpperAscii(text).find(ToUpperAscii(part), start);
  return IfrValue::Number(found == TextView::npos ? kNotFound : found);
}

IfrValue Token(TextView text, TextView delimiter, uint64_t index) {
  const auto next_delimiter = [&] { return delimiter.empty() ? TextView::npos : text.find(delimiter); };
  for (; index > 0; --index) {
    const size_t end = next_delimiter();
    if (end == TextView::npos) return IfrValue::String({});
    text.remove_prefix(end + delimiter.size());
  }
  return IfrValue::String(Text(text.substr(0, next_delimiter())));
}

// `ranges` holds the first and the last character of each range.
bool InRanges(char16_t character, TextView ranges) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if (character >= ranges[i] && character <= ranges[i + 1]) return true;
  }
  return false;
}

Result<IfrValue> Span(TextView text, TextView ranges, uint64_t start, SpanFormat format) {
  if (format > SpanFormat::kFirstOutside || start >= text.size()) return EFI_UNSUPPORTED;
  const bool wanted = format == SpanFormat::kFirstInside;
  uint64_t position = start;
  while (position < text.size() && InRanges(text[position], ranges) != wanted) ++position;
  return IfrValue::Number(position);
}

// FIND, TOKEN and SPAN take the same operands: a text, what to look for, and a number.
Result<IfrValue> Search(IfrOpcode code, uint8_t format, Operands operands) {
  if (!operands[0].IsString() || !operands[1].IsString() || !operands[2].IsNumber()) return EFI_INVALID_PARAMETER;
  const TextView text = operands[0].text;
  const TextView sought = operands[1].text;
  const uint64_t number = operands[2].number;
  if (code == IfrOpcode::kFind) return Find(text, sought, number, FindFormat{format});
  if (code == IfrOpcode::kSpan) return Span(text, sought, number, SpanFormat{format});
  return Token(text, sought, number);
}

}  // namespace

Result<IfrValue> ApplyTextOperator(IfrOpcode code, uint8_t format, Operands operands) {
  switch (code) {
    case IfrOpcode::kToLower:
    case IfrOpcode::kToUpper: return ChangeCase(operands[0], code == IfrOpcode::kToUpper);
    case IfrOpcode::kMatch: return Match(operands[0], operands[1]);
    case IfrOpcode::kToUint: return ToUint(operands[0]);
    case IfrOpcode::kToString: return ToString(operands[0], NumberFormat{format});
    case IfrOpcode::kToBoolean: return ToBoolean(operands[0]);
    case IfrOpcode::kLength:
      if (!operands[0].IsString()) return EFI_INVALID_PARAMETER;
      return IfrValue::Number(operands[0].text.size());
    case IfrOpcode::kCatenate: return Catenate(operands[0], operands[1]);
    case IfrOpcode::kMid: return Mid(operands[0], operands[1], operands[2]);
    default: return Search(code, format, operands);
  }
}

}  // namespace vantrel::engine
