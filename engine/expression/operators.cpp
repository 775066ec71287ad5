#include "engine/expression/operators.h"

#include "engine/expression/text_operators.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

constexpr uint64_t kShiftMask = 63;

Result<IfrValue> Logic(IfrOpcode code, Operands operands) {
  for (const IfrValue& operand : operands) {
    if (operand.type != IfrType::kBoolean) return EFI_INVALID_PARAMETER;
  }
  if (code == kNot) return IfrValue::Boolean(!operands[0].IsTrue());
  if (code == kAnd) return IfrValue::Boolean(operands[0].IsTrue() && operands[1].IsTrue());
  return IfrValue::Boolean(operands[0].IsTrue() || operands[1].IsTrue());
}

Result<IfrValue> Comparison(IfrOpcode code, const IfrValue& left, const IfrValue& right) {
  if (right.type > IfrType::kBoolean && !right.IsString()) return EFI_INVALID_PARAMETER;
  const auto order = CompareIfrValues(left, right);
  if (!order) return order.status();
  if (*order == 0) return IfrValue::Boolean(code == kEqual || code == kGreaterEqual || code == kLessEqual);
  if (*order > 0) return IfrValue::Boolean(code == kNotEqual || code == kGreaterThan || code == kGreaterEqual);
  return IfrValue::Boolean(code == kNotEqual || code == kLessThan || code == kLessEqual);
}

Result<IfrValue> Arithmetic(IfrOpcode code, Operands operands) {
  if (!operands.front().IsNumber() || !operands.back().IsNumber()) return EFI_INVALID_PARAMETER;
  const uint64_t left = operands.front().number;
  const uint64_t right = operands.back().number;
  switch (code) {
    case kBitwiseAnd: return IfrValue::Number(left & right);
    case kBitwiseOr: return IfrValue::Number(left | right);
    case kBitwiseNot: return IfrValue::Number(~left);
    case kShiftLeft: return IfrValue::Number(left << (right & kShiftMask));
    case kShiftRight: return IfrValue::Number(left >> (right & kShiftMask));
    case kAdd: return IfrValue::Number(left + right);
    case kSubtract: return IfrValue::Number(left - right);
    case kMultiply: return IfrValue::Number(left * right);
    default:
      if (right == 0) return IfrValue();
      return IfrValue::Number(code == kDivide ? left / right : left % right);
  }
}

Result<IfrValue> Choose(const IfrValue& condition, const IfrValue& if_false, const IfrValue& if_true) {
  if (!condition.IsNumber()) return EFI_INVALID_PARAMETER;
  return condition.IsTrue() ? if_true : if_false;
}

constexpr bool IsComparison(IfrOpcode code) { return code >= kEqual && code <= kLessEqual; }
constexpr bool IsArithmetic(IfrOpcode code) { return code >= kBitwiseAnd && code <= kModulo; }

}  // namespace

std::optional<size_t> OperandCount(IfrOpcode code) {
  switch (code) {
    case kNot:
    case kBitwiseNot:
    case kToLower:
    case kToUpper:
    case kToUint:
    case kToString:
    case kToBoolean:
    case kLength: return 1;
    case kAnd:
    case kOr:
    case kMatch:
    case kCatenate: return 2;
    case kMid:
    case kFind:
    case kToken:
    case kSpan:
    case kConditional: return 3;
    default:
      if (IsComparison(code) || IsArithmetic(code)) return 2;
      return std::nullopt;
  }
}

Result<IfrValue> ApplyOperator(IfrOpcode code, uint8_t format, Operands operands) {
  if (code == kAnd || code == kOr || code == kNot) return Logic(code, operands);
  if (IsComparison(code)) return Comparison(code, operands[0], operands[1]);
  if (IsArithmetic(code)) return Arithmetic(code, operands);
  if (code == kConditional) return Choose(operands[0], operands[1], operands[2]);
  return ApplyTextOperator(code, format, operands);
}

}  // namespace vantrel::engine
