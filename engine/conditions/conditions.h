#pragma once

#include <map>
#include <memory>

#include "engine/conditions/scope_index.h"
#include "engine/data/control.h"

namespace vantrel::engine {

struct Engine;

enum class Condition : uint8_t {
  kNone = 0,
  kSuppressed = 1,
  kGrayedOut = 3,
  kInconsistent = 4,
  kNoSubmit = 5,
};

// Says which of the forms' conditions hold for the values in the working copy. One that cannot be evaluated is false.
class Conditions {
 public:
  explicit Conditions(Engine& engine) : engine_(engine) {}

  // Runs the question's READ and WRITE expressions first. A control with access bits ignores its conditions.
  Condition EvaluateControlCondition(const Control& control);

  // For a statement in the control's package, such as an option: the conditions around it from the given one inward.
  Condition EvaluateConditionAt(const Control& control, uint32_t condition_offset, uint32_t statement_offset);

  // Whether a NO_SUBMIT_IF holds and its message, with its question's prompt, has been shown.
  bool CheckNoSubmit();
  // Whether an INCONSISTENT_IF of the question holds for its value in the working copy, and its message has been shown.
  bool CheckInconsistent(const Control& question);

  // Of the control's package, which it must have. Built on first use, and kept for as long as the package is.
  const ScopeIndex& IndexOf(const Control& control);
  void FreeIndices() { indices_.clear(); }

 private:
  Condition Judge(const Control& control, const ScopeIndex::Condition& condition);
  // The INCONSISTENT_IF or NO_SUBMIT_IF that a check's control stands for, which may lie inside its condition.
  const ScopeIndex::Condition* CheckOf(const Control& check);
  bool ShowRefusal(const Control& check);

  Engine& engine_;
  std::map<std::weak_ptr<const Buffer>, ScopeIndex, std::owner_less<>> indices_;
};

}  // namespace vantrel::engine
