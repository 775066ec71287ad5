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

// Tells templates from other controls along a run of them, as a form's are listed. Most controls of a long form stand
// in the same conditions as the one before, and telling is dear: what was found for the conditions around the last
// control that is not a template holds for the controls of its form after it, up to where the conditions change.
// Meant for one pass in the order of the forms, while no driver is called and no form changes.
class TemplateFinder {
 public:
  explicit TemplateFinder(Engine& engine) : engine_(engine) {}
  // The condition that makes the control a template; none for another control.
  std::optional<ConditionQuestion> Find(const Control& control);
  // After what may have changed the forms or their variables.
  void Forget() { ifr_.reset(); }

 private:
  Engine& engine_;
  // From the last control that is not a template to where its conditions change.
  std::shared_ptr<const Buffer> ifr_;
  PageIndex page_ = kNoPage;
  uint32_t from_ = 0;
  uint32_t to_ = 0;
};

// The room that GrowControlIfr makes for one option.
inline constexpr size_t kOptionRoom = 28;

// Gives the control a copy of its conditions and its opcode, with its scope and zeroed room for more options. Returns
// the copy from the opcode on, which the caller may write for as long as no other control shares it.
Result<MutableBytes> GrowControlIfr(size_t extra_options, Control& control);

}  // namespace vantrel::engine
