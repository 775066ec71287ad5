#include "engine/forms/special_controls.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

// For the END opcodes, and an option more.
constexpr size_t kSpareRoom = 40;

// The comparison that a SUPPRESS_IF or a GRAY_OUT_IF begins with.
Opcode FindComparison(Opcode condition) {
  if (!condition.Is(kSuppressIf, kGrayOutIf)) return {};
  const Opcode first = condition.Next().Is(kNot) ? condition.Next().Next() : condition.Next();
  return first.Is(kEqIdVal, kEqIdValList) ? first : Opcode();
}

const Control* FindComparedQuestion(const Engine& engine, const Control& control, Opcode comparison) {
  const auto& pages = engine.tables.pages();
  if (!comparison || control.page >= pages.size()) return nullptr;
  return engine.question_index.FindQuestion(pages[control.page], comparison.U16(field::kComparedQuestion));
}

// From the outermost on.
std::vector<Opcode> EnclosingConditions(Engine& engine, const Control& control) {
  std::vector<Opcode> conditions;
  if (control.condition().empty() || control.opcode().empty()) return conditions;
  const ScopeIndex& index = engine.conditions.IndexOf(control);
  for (const auto* around = index.Around(control.opcode_offset); around; around = index.Parent(*around)) {
    conditions.emplace_back(control.IfrAt(around->begin));
  }
  std::ranges::reverse(conditions);
  return conditions;
}

}  // namespace

VariableIndex GetConditionVariableIndex(const Engine& engine, const Control& control) {
  const Control* question = FindComparedQuestion(engine, control, FindComparison(control.condition()));
  return question ? question->variable : kSetupVariable;
}

std::optional<ConditionQuestion> FindConditionQuestion(Engine& engine, const Control& control) {
  for (const Opcode scope : EnclosingConditions(engine, control)) {
    const Opcode comparison = FindComparison(scope);
    const Control* question = FindComparedQuestion(engine, control, comparison);
    if (!question) continue;
    const EFI_GUID& guid = engine.tables.variables()[question->variable].guid;
    for (const SpecialControl& special : engine.tables.setup_data().special_controls) {
      if (special.record.VariableGuid != guid) continue;
      const size_t value = comparison.Is(kEqIdVal) ? field::kComparedValue : field::kComparedList;
      if (!Fits(value, sizeof(uint16_t), comparison.size())) continue;
      const auto offset = static_cast<uint32_t>(comparison.position() - control.ifr->data() + value);
      return ConditionQuestion{comparison, offset, question->variable, &special};
    }
  }
  return std::nullopt;
}

uint16_t GetConditionCompareValue(Engine& engine, const Control& control) {
  const auto found = FindConditionQuestion(engine, control);
  return found ? ByteReader(*control.ifr, found->value_offset).U16() : kNoCompareValue;
}

std::optional<ConditionQuestion> TemplateFinder::Find(const Control& control) {
  // Without conditions, or in the same ones as the last control that is none, the control is none either: which
  // question its conditions compare, and with what, follows from where they lie and the form.
  if (control.condition().empty() || control.opcode().empty()) return std::nullopt;
  const uint32_t offset = control.opcode_offset;
  if (control.ifr == ifr_ && control.page == page_ && offset >= from_ && offset < to_) return std::nullopt;
  const ScopeIndex& index = engine_.conditions.IndexOf(control);
  const ScopeIndex::Condition* around = index.Around(offset);
  if (!around) return std::nullopt;
  const auto found = FindConditionQuestion(engine_, control);
  if (found && ByteReader(*control.ifr, found->value_offset).U16() == kTemplateCompareValue) return found;
  ifr_ = control.ifr;
  page_ = control.page;
  from_ = offset;
  to_ = std::min(around->end, index.NextBegin(offset));
  return std::nullopt;
}

Result<MutableBytes> GrowControlIfr(size_t extra_options, Control& control) {
  const Opcode last = Opcode(control.opcode()).Last();
  if (!last || control.condition_offset > control.opcode_offset) return EFI_INVALID_PARAMETER;
  const size_t start = control.condition_offset != 0 ? control.condition_offset : control.opcode_offset;
  const Bytes kept(control.ifr->data() + start, last.position() + last.size());

  // Offset 0 means none, so the copy too leaves room for a package header.
  constexpr size_t kHeader = sizeof(EFI_HII_PACKAGE_HEADER);
  auto room = Buffer::Allocate(kHeader + kept.size() + extra_options * kOptionRoom + kSpareRoom);
  if (!room) return room.status();
  const auto copy = std::make_shared<Buffer>(std::move(*room));
  CopyBytes(copy->bytes().subspan(kHeader), kept);

  control.ifr = copy;
  control.opcode_offset = control.opcode_offset - start + kHeader;
  if (control.condition_offset != 0) control.condition_offset = kHeader;
  return copy->bytes().subspan(control.opcode_offset);
}

}  // namespace vantrel::engine
