// What an opcode says. Each function gives 0 for an opcode that lacks the field, and for no opcode.
#pragma once

#include "engine/data/control.h"
#include "engine/ifr/fields.h"
#include "engine/ifr/opcode.h"

namespace vantrel::engine {

// Has a question header.
bool IsQuestion(Opcode opcode);
// SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF, which enclose statements.
bool IsCondition(Opcode opcode);
// INCONSISTENT_IF or NO_SUBMIT_IF, which lie inside a question.
bool IsCheck(Opcode opcode);

EFI_STRING_ID GetHelpStringId(Opcode opcode);
// Of a question or a reset button.
EFI_STRING_ID GetPromptStringId(Opcode opcode);
// Of a form, a subtitle or a form set.
EFI_STRING_ID GetTitleStringId(Opcode opcode);

// The limits of a number, or of the length of a text.
uint64_t GetQuestionMinimum(Opcode question);
uint64_t GetQuestionMaximum(Opcode question);
uint64_t GetNumericStep(Opcode question);

// The bytes that a value of this type takes; 0 where the type does not tell.
size_t GetTypeWidth(IfrType type);
// The bytes of a question's stored value; 0 for an ordered list.
size_t GetQuestionValueWidth(Opcode question);
// The bytes of one option of a one-of, or of one element of an ordered list.
size_t GetOptionValueWidth(Opcode question);
// The bytes that any question takes in its variable, ordered lists included.
size_t GetStorageWidth(Opcode question);
// As the user interfaces count: a text control has 2, an ordered list the number of its elements.
size_t GetControlValueWidth(const Control& control);

// Where the control's value lies in its variable.
uint16_t GetVarStoreOffset(const Control& control);

inline constexpr uint16_t kNoSuppressIfValue = 0xFFFF;
// An action that is suppressed by a comparison with this value asks to be refreshed at every tick, and its driver is
// called at each refresh.
inline constexpr uint16_t kSelfRefreshingAction = 11;
// The value that the innermost SUPPRESS_IF around `statement` compares, when `condition`, the outermost, is one too.
uint16_t GetSuppressIfCompareValue(Opcode condition, Opcode statement);

ControlType GetCheckboxControlType(Opcode checkbox);

}  // namespace vantrel::engine
