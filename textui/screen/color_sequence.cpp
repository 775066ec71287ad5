#include "textui/screen/color_sequence.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantrel::textui {
namespace {

constexpr TextView kOpening = u"\x1B[";
constexpr size_t kMaxFieldCharacters = 8;

constexpr uint8_t kFirstForegroundCode = 30;
constexpr uint8_t kFirstBackgroundCode = 40;
// ANSI counts red, green, blue from the lowest bit; UEFI counts blue, green, red.
constexpr std::array<uint8_t, 8> kColorOfCode = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t kForegroundBits = 0x0F;
constexpr uint8_t kBackgroundBits = 0xF0;
constexpr uint8_t kBrightBit = 0x08;

uint8_t ColorOf(uint8_t code, uint8_t first_code) {
  const size_t index = static_cast<uint8_t>(code - first_code);
  return index < kColorOfCode.size() ? kColorOfCode[index] : 0;
}

}  // namespace

uint8_t AnsiColors::ApplyTo(uint8_t attribute) const {
  if (background != kUnset) attribute = (attribute & kForegroundBits) | ColorOf(background, kFirstBackgroundCode) << 4;
  if (foreground != kUnset) attribute = (attribute & kBackgroundBits) | ColorOf(foreground, kFirstForegroundCode);
  if (bright != kUnset) attribute = (attribute & ~kBrightBit) | bright << 3;
  return attribute;
}

size_t ColorSequenceLength(TextView text) {
  if (!text.starts_with(kOpening)) return 0;
  const size_t fields = text.substr(kOpening.size(), kMaxFieldCharacters + 1).find(u'm');
  return fields == TextView::npos ? 0 : kOpening.size() + fields + 1;
}

size_t ParseAnsiColorSequence(TextView text, AnsiColors& colors) {
  const size_t length = ColorSequenceLength(text);
  if (length <= kOpening.size() + 1) return length;

  const std::array leading_fields = {&colors.bright, &colors.foreground};
  size_t field = 0;
  uint8_t value = AnsiColors::kUnset;
  for (const char16_t character : text.substr(kOpening.size(), length - kOpening.size() - 1)) {
    if (character != u';') {
      value = static_cast<uint8_t>((value == AnsiColors::kUnset ? 0 : value) * 10 + character - u'0');
    } else if (field < leading_fields.size()) {
      *leading_fields[field++] = std::exchange(value, AnsiColors::kUnset);
    }
  }
  colors.background = value;
  return length;
}

TextView ExtractColorSequence(TextView text) {
  TextView last;
  while (!text.empty()) {
    const size_t length = ColorSequenceLength(text);
    if (length != 0) last = text.substr(0, length);
    text.remove_prefix(std::max<size_t>(length, 1));
  }
  return last;
}

Text StripColorCodes(TextView text) {
  Text plain;
  for (size_t i = 0; i < text.size(); ++i) {
    const TextView rest = text.substr(i);
    if (rest.starts_with(u"\x1b[") || rest.starts_with(u"\\x1b[")) {
      i = text.find(u'm', i);
      if (i == TextView::npos) break;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace vantrel::textui
