// What a control shows, and the choices or limits that go with it.
#pragma once

#include <variant>
#include <vector>

#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel::gui {

// How a ControlValue is to be read.
enum class ValueKind : uint8_t {
  kNone = 0,
  kUint8 = 101,
  kUint16 = 102,
  kUint32 = 103,
  kUint64 = 104,
  kText = 105,
  kOption = 106,  // An index into an OptionList, or an option's text.
  kBoolean = 107,
  kDate = 108,
  kTime = 109,
  kInt8 = 110,
  kInt16 = 111,
  kInt32 = 112,
  kInt64 = 113,
  kPassword = 114,
  kReadOnlyText = 115,
  kShortTime = 116,  // Without the seconds.
  kItemText = 117,
};

constexpr bool IsSigned(ValueKind kind) { return kind >= ValueKind::kInt8 && kind <= ValueKind::kInt64; }
constexpr bool IsNumber(ValueKind kind) {
  return IsSigned(kind) || (kind >= ValueKind::kUint8 && kind <= ValueKind::kUint64);
}

// The values are IFR's display flags.
enum class NumberDisplay : uint8_t { kSigned = 0x00, kUnsigned = 0x10, kHexadecimal = 0x20 };

struct Progress {
  uint32_t done = 0;
  uint32_t maximum = 0;  // 0 stands for 100.

  bool operator==(const Progress&) const = default;
};

// The ids of a list's items, from the first to the last.
using ItemOrder = std::vector<uint16_t>;

// A uint64_t is a number's bits, of which its kind says how many count and whether they have a sign; or an option's
// index; or a switch's position, 0 for off.
using ControlValue = std::variant<std::monostate, uint64_t, Text, EFI_TIME, Progress, ItemOrder>;

// In characters.
struct TextLimits {
  uint16_t minimum = 0;
  uint16_t maximum = 0;
};

struct OptionList {
  std::vector<Text> items;
  Text title;
};

// The bounds are read like the value, by its kind.
struct NumberRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumberDisplay display = NumberDisplay::kSigned;
  // Fewer digits than this are shown with zeros in front, as a clock's "07" is.
  uint8_t digits = 0;
};

using ValueDescription = std::variant<std::monostate, TextLimits, OptionList, NumberRange>;

}  // namespace vantrel::gui
