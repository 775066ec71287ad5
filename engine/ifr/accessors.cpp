#include "engine/ifr/accessors.h"

#include <vector>

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

constexpr EFI_GUID kMarkedCheckboxGuid = MakeGuid("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6");

// In the order in which they lie in the opcode.
enum class Limit : size_t { kMinimum, kMaximum, kStep };

size_t NumberWidth(Opcode question) { return size_t{1} << (question.U8(field::kKindFlags) & EFI_IFR_NUMERIC_SIZE); }

uint64_t GetLimit(Opcode question, Limit limit) {
  const auto read = [&](size_t first, size_t width) {
    return question.Number(first + static_cast<size_t>(limit) * width, width);
  };
  if (question.Is(kNumeric)) return read(field::kNumericLimits, NumberWidth(question));
  if (limit == Limit::kStep) return 0;
  if (question.Is(kPassword)) return read(field::kLengthLimits, sizeof(uint16_t));
  return question.Is(kString) ? read(field::kLengthLimits, sizeof(uint8_t)) : 0;
}

}  // namespace

bool IsQuestion(Opcode opcode) {
  return opcode.Is(kOneOf, kCheckbox, kNumeric, kPassword, kAction, kRef, kDate, kTime, kString, kOrderedList);
}

bool IsCondition(Opcode opcode) { return opcode.Is(kSuppressIf, kGrayOutIf, kDisableIf); }

bool IsCheck(Opcode opcode) { return opcode.Is(kInconsistentIf, kNoSubmitIf); }

EFI_STRING_ID GetHelpStringId(Opcode opcode) {
  return IsQuestion(opcode) || opcode.Is(kResetButton, kText) ? opcode.U16(field::kHelp) : 0;
}

EFI_STRING_ID GetPromptStringId(Opcode opcode) {
  return IsQuestion(opcode) || opcode.Is(kResetButton) ? opcode.U16(field::kPrompt) : 0;
}

EFI_STRING_ID GetTitleStringId(Opcode opcode) {
  if (opcode.Is(kForm)) return opcode.U16(field::kFormTitle);
  if (opcode.Is(kSubtitle)) return opcode.U16(field::kPrompt);
  return opcode.Is(kFormSet) ? opcode.U16(field::kFormSetTitle) : 0;
}

uint64_t GetQuestionMinimum(Opcode question) { return GetLimit(question, Limit::kMinimum); }

uint64_t GetQuestionMaximum(Opcode question) { return GetLimit(question, Limit::kMaximum); }

uint64_t GetNumericStep(Opcode question) { return GetLimit(question, Limit::kStep); }

size_t GetTypeWidth(IfrType type) {
  switch (type) {
    case IfrType::kUint8:
    case IfrType::kBoolean: return sizeof(uint8_t);
    case IfrType::kUint16:
    case IfrType::kString: return sizeof(uint16_t);
    case IfrType::kUint32: return sizeof(uint32_t);
    case IfrType::kUint64: return sizeof(uint64_t);
    case IfrType::kTime: return sizeof(EFI_HII_TIME);
    case IfrType::kDate: return sizeof(EFI_HII_DATE);
    case IfrType::kRef: return sizeof(EFI_HII_REF);
    default: return 0;
  }
}

size_t GetQuestionValueWidth(Opcode question) {
  if (question.Is(kOneOf, kNumeric)) return NumberWidth(question);
  if (question.Is(kPassword, kString)) return sizeof(char16_t) * GetQuestionMaximum(question);
  if (question.Is(kCheckbox)) return sizeof(uint8_t);
  if (question.Is(kDate)) return sizeof(EFI_HII_DATE);
  return question.Is(kTime) ? sizeof(EFI_HII_TIME) : 0;
}

// The options of a question are all of one type, and the width of a value must not depend on which of them are hidden.
size_t GetOptionValueWidth(Opcode question) {
  for (const Opcode inner : question.Descendants()) {
    const auto type = inner.Read<IfrType>(field::kOptionType);
    if (inner.Is(kOneOfOption) && type <= IfrType::kUint64) return GetTypeWidth(type);
  }
  return 0;
}

size_t GetStorageWidth(Opcode question) {
  if (!question.Is(kOrderedList)) return GetQuestionValueWidth(question);
  return question.U8(field::kMaxContainers) * GetOptionValueWidth(question);
}

size_t GetControlValueWidth(const Control& control) {
  const Opcode opcode = control.opcode();
  switch (control.type) {
    case ControlType::kText: return sizeof(EFI_STRING_ID);
    case ControlType::kDate: return sizeof(EFI_HII_DATE);
    case ControlType::kTime: return sizeof(EFI_HII_TIME);
    case ControlType::kOneOf:
    case ControlType::kCheckbox:
    case ControlType::kNumeric:
    case ControlType::kPassword:
    case ControlType::kString: return GetQuestionValueWidth(opcode);
    case ControlType::kOrderedList: return opcode.U8(field::kMaxContainers);
    default: return 0;
  }
}

uint16_t GetVarStoreOffset(const Control& control) {
  const Opcode opcode = control.opcode();
  return IsQuestion(opcode) && !control.owns_variable ? opcode.U16(field::kVarStoreInfo) : 0;
}

uint16_t GetSuppressIfCompareValue(Opcode condition, Opcode statement) {
  if (!condition.Is(kSuppressIf)) return kNoSuppressIfValue;
  const auto compared = [](Opcode suppress) {
    return suppress.Next().Is(kEqIdVal) ? suppress.Next().U16(field::kComparedValue) : kNoSuppressIfValue;
  };
  std::vector<uint16_t> open{compared(condition)};
  for (const Opcode inner : condition.Descendants()) {
    if (inner == statement) return open.back();
    if (inner.Is(kEnd)) {
      open.pop_back();
    } else if (inner.opens_scope()) {
      open.push_back(inner.Is(kSuppressIf) ? compared(inner) : uint16_t{open.back()});
    }
  }
  return kNoSuppressIfValue;
}

ControlType GetCheckboxControlType(Opcode checkbox) {
  for (const Opcode inner : checkbox.Descendants()) {
    if (inner.Is(kGuid) && inner.Guid(field::kExtensionGuid) == kMarkedCheckboxGuid)
      return ControlType::kMarkedCheckbox;
  }
  return ControlType::kCheckbox;
}

}  // namespace vantrel::engine
