// UCS-2 text, as firmware and HII use it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

using Text = std::u16string;
using TextView = std::u16string_view;

// For a pointer from another driver, which may be null.
inline TextView ViewOf(const char16_t* text) { return text ? TextView(text) : TextView(); }

Text Widen(std::string_view ascii);
// Characters beyond ASCII become '?'.
std::string Narrow(TextView text);

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr char16_t ToUpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }
constexpr char16_t ToLowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }
Text ToUpperAscii(TextView text);
Text ToLowerAscii(TextView text);
bool EqualsIgnoringCase(TextView a, TextView b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

constexpr std::optional<uint8_t> HexDigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (const char16_t upper = ToUpperAscii(c); upper >= u'A' && upper <= u'F') return upper - u'A' + 10;
  return std::nullopt;
}

// The whole text as a number in a base up to 16; nothing when it is empty, holds anything else or overflows.
std::optional<uint64_t> ParseUnsigned(TextView digits, unsigned base = 10);

// Copies what fits into a fixed field, and always terminates it.
void CopyText(std::span<char16_t> field, TextView text);

// Zeroes all the storage of a text that held a secret, and empties it.
void Wipe(Text& secret);

}  // namespace vantrel
