#include "engine/questions/options.h"

#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "resources/string_ids.h"

namespace vantrel::engine {
namespace {

Option ReadOption(Opcode option) {
  const size_t width = GetTypeWidth(option.Read<IfrType>(field::kOptionType));
  return {option.U16(field::kOptionText), option.Number(field::kOptionValue, width)};
}

// The options inside one of the question's conditions.
void AddUnlessHidden(Engine& engine, const Control& control, Opcode condition, std::vector<Option>& options) {
  const auto offset_of = [&](Opcode opcode) { return static_cast<uint32_t>(opcode.position() - control.ifr->data()); };
  for (const Opcode inner : condition.Descendants()) {
    if (!inner.Is(IfrOpcode::kOneOfOption)) continue;
    const Condition state = engine.conditions.EvaluateConditionAt(control, offset_of(condition), offset_of(inner));
    if (state != Condition::kSuppressed) options.push_back(ReadOption(inner));
  }
}

}  // namespace

ControlOptions GetControlOptions(Engine& engine, const Control& control) {
  const Opcode question = control.opcode();
  ControlOptions result;
  result.handle = control.handle;
  if (IsQuestion(question) && (question.U8(field::kQuestionFlags) & EFI_IFR_FLAG_CALLBACK) != 0) {
    result.callback_question = question.U16(field::kQuestionId);
  }

  if (question.Is(IfrOpcode::kCheckbox)) {
    result.handle = engine.strings.own_handle();
    result.options = {{strings::kDisabled, 0}, {strings::kEnabled, 1}};
  } else if (question.Is(IfrOpcode::kOneOf, IfrOpcode::kOrderedList)) {
    for (const Opcode child : question.Children()) {
      if (child.Is(IfrOpcode::kOneOfOption)) result.options.push_back(ReadOption(child));
      if (IsCondition(child)) AddUnlessHidden(engine, control, child, result.options);
    }
  }
  return result;
}

}  // namespace vantrel::engine
