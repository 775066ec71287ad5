#include "platform/format.h"

#include <algorithm>

#include "platform/status_name.h"

namespace vantrel {
namespace {

// Patterns can come from other drivers, and must not size an allocation.
constexpr size_t kLargestWidth = 256;

struct Conversion {
  bool left_aligned = false;
  bool zero_padded = false;
  size_t width = 0;
  size_t precision = TextView::npos;
  char16_t type = 0;
};

bool Consume(TextView& pattern, char16_t expected) {
  if (!pattern.starts_with(expected)) return false;
  pattern.remove_prefix(1);
  return true;
}

size_t ConsumeCount(TextView& pattern) {
  size_t count = 0;
  for (; !pattern.empty() && IsDigit(pattern.front()); pattern.remove_prefix(1)) {
    count = std::min(count * 10 + (pattern.front() - u'0'), kLargestWidth);
  }
  return count;
}

Conversion ConsumeConversion(TextView& pattern) {
  Conversion conversion;
  conversion.left_aligned = Consume(pattern, u'-');
  conversion.zero_padded = Consume(pattern, u'0');
  conversion.width = ConsumeCount(pattern);
  if (Consume(pattern, u'.')) conversion.precision = ConsumeCount(pattern);
  while (Consume(pattern, u'l') || Consume(pattern, u'L')) {
  }
  if (!pattern.empty()) {
    conversion.type = pattern.front();
    pattern.remove_prefix(1);
  }
  return conversion;
}

Text Digits(uint64_t value, TextView alphabet) {
  Text digits;
  do {
    digits.push_back(alphabet[value % alphabet.size()]);
    value /= alphabet.size();
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::optional<Text> RenderNumber(char16_t type, FormatArgument::Number number) {
  constexpr TextView kDecimal = u"0123456789";
  const uint64_t own_bits = number.bits & (UINT64_MAX >> (64 - 8 * number.size));
  switch (type) {
    case u'd': return number.negative ? u"-" + Digits(0 - number.bits, kDecimal) : Digits(number.bits, kDecimal);
    case u'u': return Digits(own_bits, kDecimal);
    case u'x': return Digits(own_bits, u"0123456789abcdef");
    case u'X': return Digits(own_bits, u"0123456789ABCDEF");
    case u'c': return Text(1, static_cast<char16_t>(own_bits));
    case u'r': {
      const char* name = StatusName(static_cast<EFI_STATUS>(number.bits));
      return name ? Widen(name) : Format(u"%X", number.bits);
    }
    default: return std::nullopt;
  }
}

std::optional<Text> Render(const Conversion& conversion, const FormatArgument& argument) {
  if (const auto* number = std::get_if<FormatArgument::Number>(&argument.value)) {
    return RenderNumber(conversion.type, *number);
  }
  if (const auto* guid = std::get_if<EFI_GUID>(&argument.value)) {
    if (conversion.type != u'g') return std::nullopt;
    return Format(u"%08X-%04X-%04X-%04X-%012X", uint32_t{guid->Data1}, uint16_t{guid->Data2}, uint16_t{guid->Data3},
                  guid->Tail() >> 48, guid->Tail() << 16 >> 16);
  }
  if (conversion.type != u's' && conversion.type != u'S' && conversion.type != u'a') return std::nullopt;
  if (const auto* text = std::get_if<TextView>(&argument.value)) return Text(text->substr(0, conversion.precision));
  return Widen(std::get_if<std::string_view>(&argument.value)->substr(0, conversion.precision));
}

Text Pad(Text field, const Conversion& conversion) {
  if (field.size() >= conversion.width) return field;
  const size_t missing = conversion.width - field.size();
  if (conversion.left_aligned) return field.append(missing, u' ');
  if (conversion.zero_padded) return field.insert(field.starts_with(u'-') ? 1 : 0, missing, u'0');
  return field.insert(0, missing, u' ');
}

}  // namespace

Text FormatList(TextView pattern, std::span<const FormatArgument> arguments) {
  Text out;
  while (!pattern.empty()) {
    const TextView start = pattern;
    pattern.remove_prefix(1);
    if (start.front() != u'%' || Consume(pattern, u'%')) {
      out.push_back(start.front());
      continue;
    }
    const Conversion conversion = ConsumeConversion(pattern);
    auto field = arguments.empty() ? std::nullopt : Render(conversion, arguments.front());
    if (!field) {
      out.append(start.substr(0, start.size() - pattern.size()));
      continue;
    }
    arguments = arguments.subspan(1);
    out.append(Pad(std::move(*field), conversion));
  }
  return out;
}

}  // namespace vantrel
