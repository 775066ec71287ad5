// The choices of checkboxes, one-of questions and ordered lists.
#pragma once

#include <optional>
#include <vector>

#include "engine/data/control.h"

namespace vantrel::engine {

struct Engine;

struct Option {
  EFI_STRING_ID text;
  uint64_t value;
};

struct ControlOptions {
  // The package list of the texts: the driver's own for a checkbox, else the control's.
  EFI_HII_HANDLE handle = nullptr;
  std::vector<Option> options;
  // The question's id, when its driver wants to be called.
  std::optional<EFI_QUESTION_ID> callback_question;
};

// Those that no SUPPRESS_IF hides now, in the form's order.
ControlOptions GetControlOptions(Engine& engine, const Control& control);

}  // namespace vantrel::engine
