// Where the fields of the IFR opcodes lie, counted from an opcode's first byte.
#pragma once

#include <cstddef>

namespace vantrel::engine::field {

// Statements and questions.
inline constexpr size_t kPrompt = 2;
inline constexpr size_t kHelp = 4;
inline constexpr size_t kQuestionId = 6;
inline constexpr size_t kVarStoreId = 8;
// An offset, or in a name/value store the string that holds the name.
inline constexpr size_t kVarStoreInfo = 10;
inline constexpr size_t kQuestionFlags = 12;
inline constexpr size_t kQuestionHeaderEnd = 13;

// What follows the question header. A one-of, numeric, checkbox, date or time begins with flags of its own.
inline constexpr size_t kKindFlags = 13;
inline constexpr size_t kNumericLimits = 14;
inline constexpr size_t kLengthLimits = 13;
inline constexpr size_t kMaxContainers = 13;
inline constexpr size_t kActionConfig = 13;
inline constexpr size_t kRefFormId = 13;
inline constexpr size_t kRefQuestionId = 15;
inline constexpr size_t kRefFormSet = 17;
inline constexpr size_t kRefDevicePath = 33;

inline constexpr size_t kOptionText = 2;
inline constexpr size_t kOptionFlags = 4;
inline constexpr size_t kOptionType = 5;
inline constexpr size_t kOptionValue = 6;

inline constexpr size_t kDefaultStore = 2;
inline constexpr size_t kDefaultType = 4;
inline constexpr size_t kDefaultValue = 5;

inline constexpr size_t kFormId = 2;
inline constexpr size_t kFormTitle = 4;
inline constexpr size_t kFormMapMethods = 4;

inline constexpr size_t kFormSetGuid = 2;
inline constexpr size_t kFormSetTitle = 18;
inline constexpr size_t kFormSetHelp = 20;
inline constexpr size_t kFormSetClassGuids = 23;

inline constexpr size_t kComparedQuestion = 2;
inline constexpr size_t kComparedValue = 4;
inline constexpr size_t kComparedList = 6;

inline constexpr size_t kExtensionGuid = 2;
inline constexpr size_t kExtensionCode = 18;
inline constexpr size_t kExtensionValue = 19;

// Of the opcodes that have one field: a constant, a rule id, a refresh interval or group, a device path, a message.
inline constexpr size_t kOperand = 2;

}  // namespace vantrel::engine::field
