#include "engine/conditions/conditions.h"

#include "engine/engine.h"
#include "engine/expression/evaluator.h"
#include "engine/ifr/accessors.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::engine {
namespace {

// What the access bits leave a user who gave only the user password.
enum class UserAccess : uint32_t { kByConditions = 0x00, kFull = 0x02, kReadOnly = 0x04, kHidden = 0x06 };

Condition Verdict(IfrOpcode code) {
  if (code == IfrOpcode::kGrayOutIf) return Condition::kGrayedOut;
  if (code == IfrOpcode::kInconsistentIf) return Condition::kInconsistent;
  if (code == IfrOpcode::kNoSubmitIf) return Condition::kNoSubmit;
  return Condition::kSuppressed;
}

// Hiding wins over graying out. A condition that does not hold leaves what it encloses as it is, checks included.
Condition Fold(Condition inner, Condition outer) {
  if (inner == Condition::kSuppressed) return inner;
  return outer == Condition::kNone ? inner : outer;
}

Condition ByAccess(UserAccess access, AccessLevel level) {
  if (level != AccessLevel::kUser) return Condition::kNone;
  if (access == UserAccess::kReadOnly) return Condition::kGrayedOut;
  return access == UserAccess::kHidden ? Condition::kSuppressed : Condition::kNone;
}

}  // namespace

Condition Conditions::EvaluateControlCondition(const Control& control) {
  if (control.Has(Control::kReadWriteExpressions)) RunQuestionExpressions(engine_, control);

  const UserAccess access{control.flags & Control::kAccessBits};
  if (access != UserAccess::kByConditions) return ByAccess(access, engine_.state.access_level);
  return EvaluateConditionAt(control, control.condition_offset, control.opcode_offset);
}

Condition Conditions::EvaluateConditionAt(const Control& control, uint32_t condition_offset,
                                          uint32_t statement_offset) {
  if (control.IfrAt(condition_offset).empty()) return Condition::kNone;
  const ScopeIndex& index = IndexOf(control);
  const ScopeIndex::Condition* outermost = index.At(condition_offset);
  if (!outermost) return Condition::kNone;

  const Condition verdict = Judge(control, *outermost);
  if (verdict != Condition::kNone && verdict != Condition::kGrayedOut) return verdict;

  // The control of a check has no opcode.
  const ScopeIndex::Condition* level = statement_offset != 0 ? index.Around(statement_offset) : CheckOf(control);
  Condition inner = Condition::kNone;
  for (; level && level->begin > condition_offset && inner != Condition::kSuppressed; level = index.Parent(*level)) {
    inner = Fold(inner, Judge(control, *level));
  }
  return Fold(inner, verdict);
}

bool Conditions::CheckNoSubmit() {
  for (const Page& page : engine_.tables.pages()) {
    if (!page.present()) continue;
    for (const auto& control : page.controls) {
      if (control->type != ControlType::kNoSubmitIf) continue;
      if (EvaluateControlCondition(*control) == Condition::kNoSubmit) return ShowRefusal(*control);
    }
  }
  return false;
}

bool Conditions::CheckInconsistent(const Control& question) {
  const auto page = engine_.tables.GetPageRecord(question.page);
  if (!page || question.question_id == 0) return false;
  for (const auto& control : (*page)->controls) {
    if (control->type != ControlType::kInconsistentIf || control->ifr != question.ifr) continue;
    const ScopeIndex::Condition* check = CheckOf(*control);
    if (!check || check->question != question.question_id) continue;
    if (EvaluateControlCondition(*control) == Condition::kInconsistent) return ShowRefusal(*control);
  }
  return false;
}

const ScopeIndex& Conditions::IndexOf(const Control& control) {
  if (const auto known = indices_.find(control.ifr); known != indices_.end()) return known->second;
  std::erase_if(indices_, [](const auto& entry) { return entry.first.expired(); });
  return indices_.emplace(control.ifr, control.ifr->bytes()).first->second;
}

Condition Conditions::Judge(const Control& control, const ScopeIndex::Condition& condition) {
  const auto value = EvaluateIfrExpression(engine_, control, condition.begin);
  return value && value->IsTrue() ? Verdict(condition.code) : Condition::kNone;
}

const ScopeIndex::Condition* Conditions::CheckOf(const Control& check) {
  if (!check.ifr) return nullptr;
  const ScopeIndex& index = IndexOf(check);
  const ScopeIndex::Condition* condition = index.At(check.condition_offset);
  if (!condition || condition->is_check()) return condition;
  // Without an offset of its own, as in the setup data, a check is the first in its condition.
  return check.check_offset != 0 ? index.At(check.check_offset) : index.FirstCheckIn(*condition);
}

bool Conditions::ShowRefusal(const Control& check) {
  if (!engine_.dialogs) return false;
  const ScopeIndex::Condition* row = CheckOf(check);
  const EFI_STRING_ID id = row ? Opcode(check.IfrAt(row->begin)).U16(field::kOperand) : 0;
  Text message = engine_.strings.GetHiiString(check.handle, id).value_or(Text());

  // The refusal names the question, which a save may find on a page that the user has left.
  const auto page = engine_.tables.GetPageRecord(check.page);
  const Control* question = row && page ? engine_.question_index.FindQuestion(**page, row->question) : nullptr;
  const Text prompt =
      question ? engine_.strings.GetHiiString(question->handle, question->prompt).value_or(Text()) : Text();
  if (!prompt.empty()) message = prompt + u": " + message;

  const auto title = check.type == ControlType::kInconsistentIf ? strings::kInconsistentValue : strings::kSubmitError;
  IgnoreStatus(engine_.dialogs->ShowMessageBox(engine_.strings.OwnString(title), message, kBoxOk).status(),
               "the value is refused whether or not the box could be shown");
  return true;
}

}  // namespace vantrel::engine
