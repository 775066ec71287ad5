#include "app/forms/question_value.h"

#include <algorithm>

#include "app/core/session.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/fields.h"
#include "engine/questions/control_value.h"
#include "engine/questions/date_time.h"
#include "engine/questions/options.h"
#include "engine/values/special_values.h"
#include "platform/byte_reader.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using namespace engine;
using gui::ValueKind;

uint64_t ReadNumber(Engine& engine, const Control& control) {
  return LoadLittleEndian(ReadWorkingValue(engine, control).bytes());
}

ByteVector NumberBytes(uint64_t value, size_t width) {
  ByteVector bytes(width);
  StoreLittleEndian(bytes, value);
  return bytes;
}

std::optional<size_t> IndexOf(const std::vector<Option>& options, uint64_t value) {
  const auto option = std::ranges::find(options, value, &Option::value);
  return option == options.end() ? std::nullopt : std::optional<size_t>(option - options.begin());
}

size_t RepairChoice(Engine& engine, const Control& control, const std::vector<Option>& options) {
  if (options.empty() || IsTranslatedVariable(control.variable)) return 0;
  auto index =
      control.standard_default.empty() ? std::nullopt : IndexOf(options, LoadLittleEndian(control.standard_default));
  if (!index) index = std::ranges::min_element(options, {}, &Option::value) - options.begin();
  IgnoreStatus(
      WriteWorkingValueIfChanged(engine, control, NumberBytes(options[*index].value, StoredValueRange(control).width)),
      "a value that cannot be written leaves the question at its old value");
  return *index;
}

// Empty when the list has no such element.
MutableBytes ElementOf(MutableBytes list, const Control& control, size_t element) {
  const size_t width = GetOptionValueWidth(control.opcode());
  return Fits(element * width, width, list.size()) ? list.subspan(element * width, width) : MutableBytes();
}

ShownValue ReadChoice(Session& session, const FormItem& item) {
  Engine& engine = session.engine();
  const Control& control = *item.control;
  const ControlOptions choices = GetControlOptions(engine, control);
  gui::OptionList list;
  for (const Option& option : choices.options) list.items.push_back(session.String(choices.handle, option.text));

  uint64_t index = 0;
  if (control.type == ControlType::kOrderedList) {
    SecretBytes order = ReadWorkingValue(engine, control);
    index = IndexOf(choices.options, LoadLittleEndian(ElementOf(order.bytes(), control, item.element)))
                .value_or(item.element);
  } else if (!IsDeletionList(control)) {
    const auto found = IndexOf(choices.options, ReadNumber(engine, control));
    index = found ? *found : RepairChoice(engine, control, choices.options);
  }
  return {ValueKind::kOption, std::move(list), index};
}

ShownValue ReadNumeric(Engine& engine, const Control& control) {
  using gui::NumberDisplay;
  const Opcode opcode = control.opcode();
  auto display = static_cast<NumberDisplay>(opcode.U8(field::kKindFlags) & EFI_IFR_DISPLAY);
  if (display > NumberDisplay::kHexadecimal) display = NumberDisplay::kUnsigned;
  const bool is_signed = display == NumberDisplay::kSigned;
  ValueKind kind = is_signed ? ValueKind::kInt64 : ValueKind::kUint64;
  switch (StoredValueRange(control).width) {
    case sizeof(uint8_t): kind = is_signed ? ValueKind::kInt8 : ValueKind::kUint8; break;
    case sizeof(uint16_t): kind = is_signed ? ValueKind::kInt16 : ValueKind::kUint16; break;
    case sizeof(uint32_t): kind = is_signed ? ValueKind::kInt32 : ValueKind::kUint32; break;
    default: break;
  }
  const gui::NumberRange range{GetQuestionMinimum(opcode), GetQuestionMaximum(opcode), GetNumericStep(opcode), display};
  return {kind, range, ReadNumber(engine, control)};
}

ShownValue ReadString(Engine& engine, const Control& control) {
  const SecretBytes bytes = ReadWorkingValue(engine, control);
  Text text(bytes.size() / sizeof(char16_t), u'\0');
  CopyBytes(MutableBytesAt(text.data(), text.size() * sizeof(char16_t)), bytes.bytes());
  const gui::TextLimits limits{static_cast<uint16_t>(GetQuestionMinimum(control.opcode())),
                               static_cast<uint16_t>(GetQuestionMaximum(control.opcode()))};
  return {ValueKind::kText, limits, Text(text.c_str())};
}

// The element trades places with the one that holds the value now.
ByteVector Reorder(Engine& engine, const FormItem& item, uint64_t value) {
  const Control& control = *item.control;
  ByteVector order = ToVector(ReadWorkingValue(engine, control).bytes());
  const MutableBytes place = ElementOf(order, control, item.element);
  for (size_t other = 0; other < GetControlValueWidth(control); ++other) {
    const MutableBytes element = ElementOf(order, control, other);
    if (LoadLittleEndian(element) == value) StoreLittleEndian(element, LoadLittleEndian(place));
  }
  StoreLittleEndian(place, value);
  return order;
}

EFI_STATUS Write(Engine& engine, const FormItem& item, const gui::ControlValue& value) {
  const Control& control = *item.control;
  if (const auto* time = std::get_if<EFI_TIME>(&value)) return SetDateTimeValue(engine, control, *time);
  ByteVector bytes(StoredValueRange(control).width);
  if (const auto* text = std::get_if<Text>(&value)) CopyBytes(bytes, ElementBytes(*text));
  if (const auto* number = std::get_if<uint64_t>(&value)) {
    bytes =
        control.type == ControlType::kOrderedList ? Reorder(engine, item, *number) : NumberBytes(*number, bytes.size());
  }
  return engine.values.WriteCachedBytes(control.variable, GetVarStoreOffset(control), bytes);
}

EFI_STATUS Change(Engine& engine, const FormItem& item, const gui::ControlValue& value) {
  const Control& control = *item.control;
  const bool is_clock = std::holds_alternative<EFI_TIME>(value) && IsKeptByClock(control);
  const SecretBytes old_value = ReadWorkingValue(engine, control);
  const auto old_time = is_clock ? GetDateTimeValue(engine, control) : Result<EFI_TIME>(EFI_NOT_FOUND);
  EFI_STATUS written = EFI_SUCCESS;
  const auto write = [&] {
    written = Write(engine, item, value);
    if (EFI_ERROR(written)) return written;
    // A value that the form calls inconsistent goes back before its driver hears of it, and never reaches a save.
    if (engine.conditions.CheckInconsistent(control)) {
      const EFI_STATUS restored = old_time ? SetDateTimeValue(engine, control, *old_time)
                                           : WriteWorkingValueIfChanged(engine, control, old_value.bytes());
      written = EFI_ERROR(restored) ? restored : EFI_ABORTED;
    }
    return written;
  };
  // The clock keeps the date and time itself, and no driver is told of them.
  const EFI_STATUS answer =
      is_clock ? write() : engine.callbacks.ChangeQuestion(control, BrowserAction::kChanging, write);
  if (EFI_ERROR(written)) return written;
  if (EFI_ERROR(answer) && answer != EFI_UNSUPPORTED) return answer;
  if (control.Has(Control::kResetRequired) && !is_clock) engine.state.reset_needed = true;
  if (control.variable == kLanguageVariable) {
    engine.strings.SetCurrentLanguage(LanguageCodeOf(engine.values.working().Get(kLanguageVariable)));
  }
  return EFI_SUCCESS;
}

}  // namespace

ShownValue ReadShownValue(Session& session, const FormItem& item) {
  Engine& engine = session.engine();
  const Control& control = *item.control;
  switch (control.type) {
    case ControlType::kText:
      return {ValueKind::kText, {}, session.String(control.handle, Opcode(control.opcode()).U16(field::kTextTwo))};
    case ControlType::kDate:
    case ControlType::kTime:
      return {control.type == ControlType::kDate ? ValueKind::kDate : ValueKind::kTime,
              {},
              GetDateTimeValue(engine, control).value_or(EFI_TIME{})};
    case ControlType::kOneOf:
    case ControlType::kOrderedList: return ReadChoice(session, item);
    case ControlType::kCheckbox:
    case ControlType::kMarkedCheckbox: return {ValueKind::kBoolean, {}, uint64_t{ReadNumber(engine, control) != 0}};
    case ControlType::kNumeric: return ReadNumeric(engine, control);
    case ControlType::kString: return ReadString(engine, control);
    default: return {};
  }
}

EFI_STATUS ChangeValue(Session& session, const FormItem& item, const gui::ControlValue& value) {
  Engine& engine = session.engine();
  const Control& control = *item.control;
  if (control.type != ControlType::kOneOf && control.type != ControlType::kOrderedList) {
    return Change(engine, item, value);
  }
  const auto* index = std::get_if<uint64_t>(&value);
  const std::vector<Option> options = GetControlOptions(engine, control).options;
  if (!index || *index >= options.size()) return EFI_INVALID_PARAMETER;
  const uint64_t chosen = options[*index].value;
  RETURN_IF_ERROR(Change(engine, item, chosen));

  // The first option of a deletion list is its caption.
  if (!IsDeletionList(control) || *index == 0) return EFI_SUCCESS;
  boot::LoadOptions& lists = session.boot().options;
  return control.variable == kDeleteBootOptionVariable ? lists.DeleteBootOption(chosen)
                                                       : lists.DeleteDriverOption(chosen);
}

}  // namespace vantrel::app
