#include "gui/values/option_text.h"

#include <algorithm>

#include "gui/theme.h"

namespace vantrel::gui {
namespace {

struct HexField {
  size_t start;
  size_t digits;
};

constexpr TextView kColourPrefix = u"[:C";
constexpr HexField kTextLength{4, 2};
constexpr HexField kTextColour{7, 8};
constexpr HexField kBackgroundColour{16, 8};
constexpr size_t kColouredTextStart = 25;

constexpr TextView kStatusPrefix = u"[:";
constexpr size_t kOptionsWithStatus = 3;
constexpr size_t kStatusSwitch = 2;
constexpr HexField kStatusLength{3, 2};
constexpr size_t kStatusColour = 5;
constexpr size_t kStatusTextStart = 13;
constexpr uint32_t kLongestStatus = 128;

// Small letters are no digits here, and count as 0 like any other character.
uint32_t ReadHex(TextView source, HexField field) {
  uint32_t value = 0;
  for (const char16_t c : source.substr(field.start, field.digits)) {
    value = value << 4 | (c == ToUpperAscii(c) ? HexDigitValue(c).value_or(0) : 0);
  }
  return value;
}

}  // namespace

OptionText ParseOptionText(TextView source) {
  if (!source.starts_with(kColourPrefix) || source.size() < kColouredTextStart) return {Text(source)};
  return {Text(source.substr(kColouredTextStart, ReadHex(source, kTextLength))), Color{ReadHex(source, kTextColour)},
          Color{ReadHex(source, kBackgroundColour)}};
}

bool HasStatusEntry(const OptionList& options) {
  if (options.items.size() != kOptionsWithStatus) return false;
  const Text& entry = options.items.back();
  return entry.size() >= kStatusTextStart && entry.starts_with(kStatusPrefix) && entry[kStatusTextStart - 1] == u']';
}

std::optional<OptionText> GetActiveStatus(const OptionList& options) {
  if (!HasStatusEntry(options)) return std::nullopt;
  const TextView entry = options.items.back();
  if (entry[kStatusSwitch] == u'N') return std::nullopt;
  const uint32_t length = std::min(ReadHex(entry, kStatusLength), kLongestStatus);
  return OptionText{Text(entry.substr(kStatusTextStart, length)),
                    entry[kStatusColour] == u'R' ? theme::kStatusRed : theme::kStatusWhite};
}

}  // namespace vantrel::gui
