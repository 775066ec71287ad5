#pragma once

#include <utility>

#include "platform/result.h"
#include "platform/text.h"
#include "platform/uefi/ifr.h"

namespace vantrel::engine {

// An operand or the result of an expression. A string carries its text, so that no operation uses up a string id.
struct IfrValue {
  static IfrValue Number(uint64_t number, IfrType type = IfrType::kUint64) { return {type, number, {}}; }
  static IfrValue Boolean(bool truth) { return Number(truth ? 1 : 0, IfrType::kBoolean); }
  static IfrValue String(Text text) { return {IfrType::kString, 0, std::move(text)}; }

  // Booleans, times and dates count as numbers too.
  bool IsNumber() const { return type <= IfrType::kDate; }
  bool IsString() const { return type == IfrType::kString; }
  bool IsTrue() const { return IsNumber() && number != 0; }

  IfrType type = IfrType::kUndefined;
  uint64_t number = 0;
  Text text;
};

// Below, at or above zero. Numbers are unsigned. EFI_INVALID_PARAMETER unless both are numbers or both are strings.
inline Result<int> CompareIfrValues(const IfrValue& left, const IfrValue& right) {
  if (left.IsString() && right.IsString()) return left.text.compare(right.text);
  if (!left.IsNumber() || !right.IsNumber()) return EFI_INVALID_PARAMETER;
  if (left.number == right.number) return 0;
  return left.number < right.number ? -1 : 1;
}

}  // namespace vantrel::engine
