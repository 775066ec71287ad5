#pragma once

#include <algorithm>
#include <string_view>

#include "platform/bytes.h"

namespace vantrel::update {

// Small steps for the parsers of 8-bit text.

inline std::string_view AsciiOf(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Takes what precedes the separator, or all that is left, off the text; the separator goes too.
constexpr std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + separator.size(), text.size()));
  return taken;
}

constexpr std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Printable ASCII, with the space.
constexpr bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

}  // namespace vantrel::update
