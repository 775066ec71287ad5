// Where the fields of the IFR opcodes lie, counted from an opcode's first byte: names for the places in the opcodes'
// declarations, for reading through `Opcode`.
#pragma once

#include <cstddef>

#include "platform/uefi/ifr.h"

namespace vantrel::engine::field {

// Statements and questions.
inline constexpr size_t kPrompt = offsetof(EFI_IFR_STATEMENT, Statement.Prompt);
inline constexpr size_t kHelp = offsetof(EFI_IFR_STATEMENT, Statement.Help);
inline constexpr size_t kTextTwo = offsetof(EFI_IFR_TEXT, TextTwo);
inline constexpr size_t kQuestionId = offsetof(EFI_IFR_QUESTION, Question.QuestionId);
inline constexpr size_t kVarStoreId = offsetof(EFI_IFR_QUESTION, Question.VarStoreId);
inline constexpr size_t kVarStoreInfo = offsetof(EFI_IFR_QUESTION, Question.VarStoreInfo);
inline constexpr size_t kQuestionFlags = offsetof(EFI_IFR_QUESTION, Question.Flags);
inline constexpr size_t kQuestionHeaderEnd = sizeof(EFI_IFR_QUESTION);
static_assert(kPrompt == offsetof(EFI_IFR_QUESTION, Question.Header.Prompt));
static_assert(kHelp == offsetof(EFI_IFR_QUESTION, Question.Header.Help));

// What follows the question header. A one-of, numeric, checkbox, date or time begins with flags of its own.
inline constexpr size_t kKindFlags = offsetof(EFI_IFR_NUMERIC, Flags);
inline constexpr size_t kNumericLimits = sizeof(EFI_IFR_NUMERIC);
inline constexpr size_t kLengthLimits = offsetof(EFI_IFR_STRING, MinSize);
inline constexpr size_t kMaxContainers = offsetof(EFI_IFR_ORDERED_LIST, MaxContainers);
inline constexpr size_t kActionConfig = offsetof(EFI_IFR_ACTION, QuestionConfig);
inline constexpr size_t kRefFormId = offsetof(EFI_IFR_REF4, FormId);
inline constexpr size_t kRefQuestionId = offsetof(EFI_IFR_REF4, QuestionId);
inline constexpr size_t kRefFormSet = offsetof(EFI_IFR_REF4, FormSetId);
inline constexpr size_t kRefDevicePath = offsetof(EFI_IFR_REF4, DevicePath);

inline constexpr size_t kOptionText = offsetof(EFI_IFR_ONE_OF_OPTION, Option);
inline constexpr size_t kOptionFlags = offsetof(EFI_IFR_ONE_OF_OPTION, Flags);
inline constexpr size_t kOptionType = offsetof(EFI_IFR_ONE_OF_OPTION, Type);
inline constexpr size_t kOptionValue = offsetof(EFI_IFR_ONE_OF_OPTION, Value);

inline constexpr size_t kDefaultStore = offsetof(EFI_IFR_DEFAULT, DefaultId);
inline constexpr size_t kDefaultType = offsetof(EFI_IFR_DEFAULT, Type);
inline constexpr size_t kDefaultValue = offsetof(EFI_IFR_DEFAULT, Value);

inline constexpr size_t kFormId = offsetof(EFI_IFR_FORM, FormId);
inline constexpr size_t kFormTitle = offsetof(EFI_IFR_FORM, FormTitle);
inline constexpr size_t kFormMapMethods = sizeof(EFI_IFR_FORM_MAP);

inline constexpr size_t kFormSetGuid = offsetof(EFI_IFR_FORM_SET, Guid);
inline constexpr size_t kFormSetTitle = offsetof(EFI_IFR_FORM_SET, FormSetTitle);
inline constexpr size_t kFormSetHelp = offsetof(EFI_IFR_FORM_SET, Help);
inline constexpr size_t kFormSetClassGuids = sizeof(EFI_IFR_FORM_SET);

inline constexpr size_t kComparedQuestion = offsetof(EFI_IFR_EQ_ID_VAL, QuestionId);
inline constexpr size_t kComparedValue = offsetof(EFI_IFR_EQ_ID_VAL, Value);
inline constexpr size_t kComparedListLength = offsetof(EFI_IFR_EQ_ID_VAL_LIST, ListLength);
inline constexpr size_t kComparedList = sizeof(EFI_IFR_EQ_ID_VAL_LIST);

inline constexpr size_t kExtensionGuid = offsetof(EFI_IFR_GUID, Guid);
inline constexpr size_t kExtensionCode = offsetof(EFI_IFR_GUID_CLASS, ExtendOpCode);
inline constexpr size_t kExtensionValue = offsetof(EFI_IFR_GUID_CLASS, Class);

inline constexpr size_t kAccessVarStore = offsetof(EFI_IFR_GET, VarStoreId);
inline constexpr size_t kAccessOffset = offsetof(EFI_IFR_GET, VarStoreInfo);
inline constexpr size_t kAccessType = offsetof(EFI_IFR_GET, VarStoreType);

inline constexpr size_t kForeignDevicePath = offsetof(EFI_IFR_QUESTION_REF3_3, DevicePath);
inline constexpr size_t kForeignFormSet = offsetof(EFI_IFR_QUESTION_REF3_3, Guid);

// Of the opcodes that have one field: a constant, a rule id, a refresh interval or group, a device path, a message.
inline constexpr size_t kOperand = offsetof(EFI_IFR_ONE_FIELD<uint8_t>, Field);

}  // namespace vantrel::engine::field
