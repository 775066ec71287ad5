// Templates: controls that a condition marks as standing for a generated list, or for an action of setup itself.
#pragma once

#include <optional>

#include "engine/data/control.h"
#include "engine/data/special_control.h"
#include "engine/ifr/opcode.h"

namespace vantrel::engine {

struct Engine;

// The control is the model of a generated list.
inline constexpr uint16_t kTemplateCompareValue = 0xFFFF;
inline constexpr uint16_t kNoCompareValue = 0xFFFE;

// The variable of the question that the control's outermost condition compares; 0 when it compares none.
VariableIndex GetConditionVariableIndex(const Engine& engine, const Control& control);

struct ConditionQuestion {
  // An EQ_ID_VAL or an EQ_ID_VAL_LIST, and where in the control's IFR the value lies that it compares first.
  Opcode comparison;
  uint32_t value_offset;
  VariableIndex variable;
  const SpecialControl* special;
};

// The outermost of the conditions around the control that compares a question of a special variable.
std::optional<ConditionQuestion> FindConditionQuestion(Engine& engine, const Control& control);

// The value that this condition compares, or kNoCompareValue.
uint16_t GetConditionCompareValue(Engine& engine, const Control& control);

// The room that GrowControlIfr makes for one option.
inline constexpr size_t kOptionRoom = 28;

// Gives the control a copy of its conditions and its opcode, with its scope and zeroed room for more options. Returns
// the copy from the opcode on, which the caller may write for as long as no other control shares it.
Result<MutableBytes> GrowControlIfr(size_t extra_options, Control& control);

}  // namespace vantrel::engine
