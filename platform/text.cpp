#include "platform/text.h"

#include <algorithm>

#include "platform/bytes.h"

namespace vantrel {
namespace {

constexpr char16_t kLastAscii = 0x7F;

bool SameLetter(char16_t a, char16_t b) { return ToUpperAscii(a) == ToUpperAscii(b); }

}  // namespace

Text Widen(std::string_view ascii) {
  Text text;
  text.reserve(ascii.size());
  for (const char c : ascii) text.push_back(static_cast<uint8_t>(c));
  return text;
}

std::string Narrow(TextView text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t c : text) ascii.push_back(c <= kLastAscii ? static_cast<char>(c) : '?');
  return ascii;
}

Text ToUpperAscii(TextView text) {
  Text result(text);
  for (char16_t& c : result) c = ToUpperAscii(c);
  return result;
}

Text ToLowerAscii(TextView text) {
  Text result(text);
  for (char16_t& c : result) c = ToLowerAscii(c);
  return result;
}

bool EqualsIgnoringCase(TextView a, TextView b) { return std::ranges::equal(a, b, SameLetter); }
bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, SameLetter); }

std::optional<uint64_t> ParseUnsigned(TextView digits, unsigned base) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char16_t c : digits) {
    const auto digit = HexDigitValue(c);
    if (!digit || *digit >= base) return std::nullopt;
    if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, *digit, &value))
      return std::nullopt;
  }
  return value;
}

void CopyText(std::span<char16_t> field, TextView text) {
  if (!field.empty()) field[text.copy(field.data(), field.size() - 1)] = 0;
}

void Wipe(Text& secret) {
  // Characters that were deleted still lie beyond the end.
  secret.resize(secret.capacity());
  Wipe(MutableBytesAt(secret.data(), secret.size() * sizeof(char16_t)));
  secret.clear();
}

}  // namespace vantrel
