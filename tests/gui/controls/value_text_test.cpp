/*
 * Checks the conversion between control values and their texts in both directions, table by table,
 * as well as the digit count. Kind and display together decide how a number is read, and a
 * conversion that does not apply gives an empty optional.
 */
#include "gui/values/value_text.h"

#include <gtest/gtest.h>

namespace vantrel::gui {
namespace {

using enum ValueKind;
using enum NumberDisplay;

// The lowest signed 64-bit number, or 2^63 when unsigned, so it tells the two readings apart.
constexpr uint64_t kTopBit = 1ULL << 63;

// Numbers are first cut to the width of their kind: 0x1FF keeps its low eight bits and shows 255,
// and 0xFF as a signed byte is -1. Any boolean other than zero shows 1.
TEST(ValueText, ShowsEachKind) {
  const EFI_TIME time{.Year = 2024, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5, .Second = 30};
  const struct {
    ControlValue value;
    ValueKind kind;
    NumberDisplay display;
    std::optional<Text> text;
  } cases[] = {
      {0x1FFU, kUint8, kSigned, u"255"},
      {0xFFU, kInt8, kSigned, u"-1"},
      {0x8000U, kInt16, kSigned, u"-32768"},
      {0U, kUint32, kHexadecimal, u"0"},
      {kTopBit, kUint64, kSigned, u"9223372036854775808"},
      {kTopBit, kInt64, kSigned, u"-9223372036854775808"},
      {kTopBit + 0xA, kUint64, kHexadecimal, u"800000000000000A"},
      {2U, kBoolean, kSigned, u"1"},
      {time, kDate, kSigned, u"03/07/2024"},
      {time, kTime, kSigned, u"09:05:30"},
      {time, kShortTime, kSigned, u"09:05"},
      {u"Auto", kItemText, kSigned, u"Auto"},
      {u"Auto", kNone, kSigned, std::nullopt},
      {1U, kText, kSigned, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueToDisplayText(c.value, c.kind, c.display), c.text) << &c - cases;
}

// Only what 64 bits cannot hold, or a minus on an unsigned kind, is refused. 300 passes for an
// 8-bit kind, so callers must check the narrower range themselves. Decimal reading skips a leading
// blank and stops at the first foreign character; hexadecimal reading refuses the blank.
TEST(ValueText, ParsesNumbersAndRefusesThoseThatWouldWrap) {
  const struct {
    TextView text;
    ValueKind kind;
    NumberDisplay display;
    std::optional<uint64_t> number;
  } cases[] = {
      {u" -12x", kInt8, kSigned, -12},
      {u"+300", kUint8, kUnsigned, 300},
      {u"x", kUint8, kUnsigned, 0},
      {u"-1", kUint64, kUnsigned, std::nullopt},
      {u"18446744073709551615", kUint64, kUnsigned, UINT64_MAX},
      {u"18446744073709551616", kUint64, kUnsigned, std::nullopt},
      {u"-9223372036854775808", kInt64, kSigned, kTopBit},
      {u"9223372036854775808", kInt64, kSigned, std::nullopt},
      {u"fF", kUint8, kHexadecimal, 255},
      {u"", kUint8, kHexadecimal, 0},
      {u" 12", kUint8, kHexadecimal, std::nullopt},
      {u"10000000000000001", kUint64, kHexadecimal, std::nullopt},
      {u"1", kReadOnlyText, kSigned, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto value = DisplayTextToValue(c.text, c.kind, c.display);
    EXPECT_EQ(value ? std::optional(std::get<uint64_t>(*value)) : std::nullopt, c.number) << Narrow(c.text);
  }
  // Texts keep their leading blank. The fallback turns a failed conversion into a mismatch instead
  // of an exception.
  EXPECT_EQ(std::get<Text>(DisplayTextToValue(u" a", kPassword, kSigned).value_or(u"")), u" a");
}

// A minus sign counts as a digit, so -120 needs four, while zero needs none.
TEST(ValueText, CountsDigits) {
  EXPECT_EQ(GetNumberDigitCount(-120, kSigned, kInt8), 4);
  EXPECT_EQ(GetNumberDigitCount(0, kSigned, kInt8), 0);
  EXPECT_EQ(GetNumberDigitCount(255, kHexadecimal, kUint8), 2);
  EXPECT_EQ(GetNumberDigitCount(UINT64_MAX, kUnsigned, kUint64), 20);
}

}  // namespace
}  // namespace vantrel::gui
