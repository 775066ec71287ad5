#pragma once

#include <vector>

#include "engine/expression/operators.h"

namespace vantrel::engine {

// The operands of one expression. Taking more than there are is EFI_ACCESS_DENIED.
class OperandStack {
 public:
  // Passes a failure on, so that the result of an operation can be pushed unseen.
  EFI_STATUS Push(Result<IfrValue> value) {
    if (!value) return value.status();
    if (values_.size() == kCapacity) return EFI_OUT_OF_RESOURCES;
    values_.push_back(std::move(*value));
    return EFI_SUCCESS;
  }

  Result<IfrValue> Pop() {
    if (values_.empty()) return EFI_ACCESS_DENIED;
    IfrValue value = std::move(values_.back());
    values_.pop_back();
    return value;
  }

  // Replaces the topmost `count` values with the operator's result.
  EFI_STATUS Apply(IfrOpcode code, uint8_t format, size_t count) {
    if (values_.size() < count) return EFI_ACCESS_DENIED;
    auto result = ApplyOperator(code, format, Operands(values_).last(count));
    values_.resize(values_.size() - count);
    return Push(std::move(result));
  }

  // The result: a sound expression leaves exactly one value.
  Result<IfrValue> PopOnly() {
    if (values_.size() > 1) return EFI_INVALID_PARAMETER;
    return Pop();
  }

 private:
  static constexpr size_t kCapacity = 512;

  std::vector<IfrValue> values_;
};

}  // namespace vantrel::engine
