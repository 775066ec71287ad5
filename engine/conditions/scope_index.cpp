#include "engine/conditions/scope_index.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

namespace vantrel::engine {

ScopeIndex::ScopeIndex(Bytes package) {
  // For each open scope, the innermost condition outside it.
  std::vector<uint32_t> outside;
  uint32_t innermost = Condition::kOutermost;
  EFI_QUESTION_ID question = 0;

  for (Opcode opcode = ByteReader(package, sizeof(EFI_HII_PACKAGE_HEADER)).Rest(); opcode; opcode = opcode.Next()) {
    const auto offset = static_cast<uint32_t>(opcode.position() - package.data());
    if (opcode.Is(IfrOpcode::kEnd)) {
      if (outside.empty()) continue;
      if (innermost != outside.back()) conditions_[innermost].end = offset;
      innermost = outside.back();
      outside.pop_back();
      continue;
    }
    if (IsQuestion(opcode)) question = opcode.U16(field::kQuestionId);
    if (opcode.opens_scope()) outside.push_back(innermost);
    if (!IsCondition(opcode) && !IsCheck(opcode)) continue;

    conditions_.push_back({opcode.code(), offset, opcode.opens_scope() ? UINT32_MAX : offset, innermost, question});
    if (opcode.opens_scope()) innermost = conditions_.size() - 1;
  }
}

const ScopeIndex::Condition* ScopeIndex::At(uint32_t offset) const {
  const auto found = std::ranges::lower_bound(conditions_, offset, {}, &Condition::begin);
  return found != conditions_.end() && found->begin == offset ? &*found : nullptr;
}

const ScopeIndex::Condition* ScopeIndex::Around(uint32_t offset) const {
  const auto next = std::ranges::lower_bound(conditions_, offset, {}, &Condition::begin);
  const Condition* condition = next == conditions_.begin() ? nullptr : &*std::prev(next);
  while (condition && condition->end <= offset) condition = Parent(*condition);
  return condition;
}

uint32_t ScopeIndex::NextBegin(uint32_t offset) const {
  const auto next = std::ranges::upper_bound(conditions_, offset, {}, &Condition::begin);
  return next == conditions_.end() ? UINT32_MAX : next->begin;
}

const ScopeIndex::Condition* ScopeIndex::Parent(const Condition& condition) const {
  return condition.parent == Condition::kOutermost ? nullptr : &conditions_[condition.parent];
}

const ScopeIndex::Condition* ScopeIndex::FirstCheckIn(const Condition& outer) const {
  auto inner = std::ranges::upper_bound(conditions_, outer.begin, {}, &Condition::begin);
  for (; inner != conditions_.end() && inner->begin < outer.end; ++inner) {
    if (inner->is_check()) return &*inner;
  }
  return nullptr;
}

}  // namespace vantrel::engine
