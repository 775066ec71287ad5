#include "engine/ifr/control_parser.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

namespace vantrel::engine {
namespace {

using enum IfrOpcode;

constexpr std::pair<IfrOpcode, ControlType> kControlTypes[] = {
    {kRef, ControlType::kGoto},
    {kText, ControlType::kText},
    {kDate, ControlType::kDate},
    {kTime, ControlType::kTime},
    {kOneOf, ControlType::kOneOf},
    {kSubtitle, ControlType::kSubtitle},
    {kInconsistentIf, ControlType::kInconsistentIf},
    {kCheckbox, ControlType::kCheckbox},
    {kNumeric, ControlType::kNumeric},
    {kPassword, ControlType::kPassword},
    {kOrderedList, ControlType::kOrderedList},
    {kString, ControlType::kString},
    {kNoSubmitIf, ControlType::kNoSubmitIf},
    {kAction, ControlType::kAction},
    {kResetButton, ControlType::kResetButton},
    {kRule, ControlType::kRule},
};

constexpr std::pair<uint8_t, Control::Flag> kQuestionFlags[] = {
    {EFI_IFR_FLAG_RESET_REQUIRED, Control::kResetRequired},
    {EFI_IFR_FLAG_READ_ONLY, Control::kReadOnly},
    {EFI_IFR_FLAG_CALLBACK, Control::kCallback},
};

constexpr unsigned kRefreshTicksPerSecond = 5;
// The board's own manufacturing store, and UEFI's, which every compiler of forms emits; the board's wins.
constexpr uint16_t kManufacturingStore = 0x20;
constexpr uint16_t kUefiManufacturingStore = EFI_HII_DEFAULT_CLASS_MANUFACTURING;

// Empty where the value is not a constant.
Bytes ConvertIfrValue(Opcode opcode, IfrType type, size_t offset) {
  if (type == IfrType::kBuffer) return opcode.From(offset);
  if (type != IfrType::kOther) return ByteReader(opcode.From(offset)).Take(GetTypeWidth(type));

  const Opcode constant = opcode.Next().Next();
  const bool plain = opcode.opens_scope() && opcode.Next().Is(kValue) && constant.Is(kUint8, kUint16, kUint32, kUint64);
  return plain && constant.Next().Is(kEnd) ? constant.From(field::kOperand) : Bytes();
}

// Reads the scope of one question into its control.
class QuestionScope {
 public:
  QuestionScope(Opcode question, Control& control)
      : question_(question),
        control_(control),
        width_(question.Is(kString, kPassword) ? sizeof(EFI_STRING_ID) : GetStorageWidth(question)) {}

  void Parse(bool on_form_map) {
    ReadHeader();
    for (const Opcode inner : question_.Descendants()) {
      if (inner.Is(kOneOfOption) && question_.Is(kOneOf)) ReadOption(inner);
      if (inner.Is(kDefault)) ReadDefault(inner);
      if (inner.Is(kLocked)) control_.flags |= Control::kReadOnly;
      if (inner.Is(kRefresh)) SetRefreshSeconds(inner.U8(field::kOperand));
      if (inner.Is(kRefreshId)) control_.flags |= Control::kRefreshGroup;
      if (inner.Is(kVarStoreDevice)) control_.device_path = inner.U16(field::kOperand);
      if (inner.Is(kMap, kRead, kWrite) && on_form_map) control_.flags |= Control::kReadWriteExpressions;
    }
  }

 private:
  void ReadHeader() {
    for (const auto& [bit, flag] : kQuestionFlags) {
      if ((question_.U8(field::kQuestionFlags) & bit) != 0) control_.flags |= flag;
    }
    const uint8_t flags = question_.U8(field::kKindFlags);
    if (question_.Is(kDate, kTime) && (flags & EFI_QF_STORAGE) == EFI_QF_STORAGE_TIME) SetRefreshSeconds(1);
    if (question_.Is(kCheckbox) && (flags & (EFI_IFR_CHECKBOX_DEFAULT | EFI_IFR_CHECKBOX_DEFAULT_MFG)) != 0) {
      control_.standard_default = Fit(BytesOf((flags & EFI_IFR_CHECKBOX_DEFAULT) != 0));
      control_.manufacturing_default = Fit(BytesOf((flags & EFI_IFR_CHECKBOX_DEFAULT_MFG) != 0));
    }
    if (question_.Is(kRef)) control_.target_question_id = question_.U16(field::kRefQuestionId);
  }

  void ReadOption(Opcode option) {
    const Bytes value = ConvertIfrValue(option, option.Read<IfrType>(field::kOptionType), field::kOptionValue);
    if (value.empty()) return;
    const uint8_t flags = option.U8(field::kOptionFlags);
    if ((flags & EFI_IFR_OPTION_DEFAULT) != 0) control_.standard_default = Fit(value);
    if ((flags & EFI_IFR_OPTION_DEFAULT_MFG) != 0) control_.manufacturing_default = Fit(value);
  }

  void ReadDefault(Opcode opcode) {
    const auto type = opcode.Read<IfrType>(field::kDefaultType);
    const Bytes value = ConvertIfrValue(opcode, type, field::kDefaultValue);
    if ((value.empty() && type == IfrType::kOther) || (opcode.opens_scope() && type >= IfrType::kRef)) {
      control_.flags |= Control::kDefaultByExpression;
      return;
    }
    if (value.empty() || (question_.Is(kString, kPassword) && type != IfrType::kString)) return;
    const uint16_t store = opcode.U16(field::kDefaultStore);
    if (store == EFI_HII_DEFAULT_CLASS_STANDARD) control_.standard_default = Fit(value);
    if (store == kManufacturingStore || (store == kUefiManufacturingStore && !has_board_manufacturing_)) {
      control_.manufacturing_default = Fit(value);
    }
    has_board_manufacturing_ = has_board_manufacturing_ || store == kManufacturingStore;
    control_.extra_defaults.push_back({store, Fit(value)});
  }

  // As wide as the question, so that a default never reaches into its neighbours.
  ByteVector Fit(Bytes value) {
    ByteVector fitted(width_ != 0 ? width_ : value.size());
    CopyBytes(fitted, value);
    control_.value_width = fitted.size();
    return fitted;
  }

  void SetRefreshSeconds(unsigned seconds) {
    control_.set_refresh_interval(std::min<unsigned>(seconds * kRefreshTicksPerSecond, UINT8_MAX));
  }

  Opcode question_;
  Control& control_;
  size_t width_;
  bool has_board_manufacturing_ = false;
};

}  // namespace

ControlType GetControlType(Opcode opcode) {
  for (const auto& [code, type] : kControlTypes) {
    if (opcode.Is(code)) return type;
  }
  return ControlType::kNone;
}

Control ParseControl(Opcode statement, bool on_form_map) {
  Control control{
      .type = statement.Is(kCheckbox) ? GetCheckboxControlType(statement) : GetControlType(statement),
      .flags = Control::kVisible,
      .prompt = statement.Is(kSubtitle, kText) ? statement.U16(field::kPrompt) : GetPromptStringId(statement),
      .help = GetHelpStringId(statement)};
  if (statement.Is(kRule)) control.question_id = statement.U8(field::kOperand);
  if (IsQuestion(statement) || statement.Is(kResetButton)) control.question_id = statement.U16(field::kQuestionId);
  if (IsQuestion(statement)) QuestionScope(statement, control).Parse(on_form_map);
  return control;
}

}  // namespace vantrel::engine
