#include "boot/lists/page_options.h"

#include <algorithm>

#include "boot/boot.h"
#include "engine/engine.h"
#include "engine/forms/special_controls.h"
#include "engine/ifr/accessors.h"
#include "platform/byte_writer.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

namespace field = engine::field;
using engine::Control;
using engine::Opcode;

constexpr uint8_t kOptionSize = field::kOptionValue + sizeof(uint64_t);
static_assert(kOptionSize <= engine::kOptionRoom);
constexpr uint8_t kOpensScope = 0x80;
constexpr size_t kNoPosition = SIZE_MAX;

// That of the form's own option, which is as wide as the question.
IfrType ValueType(Opcode question) {
  const Opcode model = question.Next();
  const auto type = model.Read<IfrType>(field::kOptionType);
  return model.Is(IfrOpcode::kOneOfOption) && type <= IfrType::kUint64 ? type : IfrType::kUint16;
}

void SetField(MutableBytes question, size_t offset, uint16_t value) {
  if (Fits(offset, sizeof(value), Opcode(question).size())) CopyBytes(question.subspan(offset), BytesOf(value));
}

}  // namespace

Result<MutableBytes> PageOptions::WriteChoices(Control& control, std::span<const Choice> choices, size_t position) {
  auto ifr = engine::GrowControlIfr(choices.size(), control);
  if (!ifr) return ifr;
  const Opcode question(*ifr);

  ByteWriter scope;
  for (size_t i = 0; i < choices.size(); ++i) {
    const uint8_t flags = static_cast<uint8_t>(IfrType::kUint16) | (i == position ? EFI_IFR_OPTION_DEFAULT : 0);
    scope.Write(IfrOpcode::kOneOfOption).U8(kOptionSize).U16(choices[i].text);
    scope.U8(flags).Write(ValueType(question)).U64(choices[i].value);
  }
  scope.Write(IfrOpcode::kEnd).U8(sizeof(EFI_IFR_OP_HEADER));

  const MutableBytes room = ifr->subspan(question.size());
  std::ranges::fill(room, 0);
  CopyBytes(room, scope.bytes());
  (*ifr)[sizeof(IfrOpcode)] |= kOpensScope;
  control.help = engine::GetHelpStringId(question);
  return ifr;
}

EFI_STRING_ID PageOptions::StringFor(EFI_HII_HANDLE handle, Subject subject, uint16_t which, const Text& text) {
  engine::HiiStrings& hii = boot_.engine.strings;
  auto [entry, is_new] = strings_.try_emplace({handle, subject, which});
  KeptString& kept = entry->second;
  // A package list that has been replaced may use our id for a text of its own.
  if (is_new || hii.GetHiiString(handle, kept.id) != kept.text) {
    kept.id = hii.AddStringAllLanguages(handle, text);
  } else if (kept.text != text) {
    kept.id = hii.UpdateStringAllLanguages(handle, kept.id, text);
  }
  kept.text = text;
  return kept.id;
}

PageOptions::Choice PageOptions::DisabledChoice(EFI_HII_HANDLE handle, const OptionList& list) {
  const Text text = boot_.engine.strings.OwnString(strings::kDisabled);
  return {StringFor(handle, Subject::kDisabled, 0, text), list.disabled_number()};
}

PageOptions::Choice PageOptions::ChoiceFor(EFI_HII_HANDLE handle, const OptionList& list, const BootOption& option) {
  const bool boot = list.kind() == OptionKind::kBoot;
  const Text name = boot ? boot_.options.GetBootOptionName(option) : option.name;
  return {StringFor(handle, boot ? Subject::kBootOption : Subject::kDriverOption, option.number, name), option.number};
}

EFI_STATUS PageOptions::BuildDeletionOptions(Control& control, const OptionList& list) {
  const Opcode caption = Opcode(control.opcode()).Next();
  if (!caption.Is(IfrOpcode::kOneOfOption)) return EFI_UNSUPPORTED;
  std::vector<Choice> choices = {{caption.U16(field::kOptionText), list.disabled_number()}};
  for (const BootOption& option : list.all()) {
    if (!option.legacy() && !option.hidden()) choices.push_back(ChoiceFor(control.handle, list, option));
  }
  return choices.size() == 1 ? EFI_NOT_FOUND : WriteChoices(control, choices, kNoPosition).status();
}

// A hidden option has no row, and cannot be chosen for another either, so it keeps its place in the order.
EFI_STATUS PageOptions::BuildOrderOptions(Control& control, const OptionList& list, size_t position) {
  std::vector<Choice> choices;
  size_t default_choice = kNoPosition;
  const std::span<const BootOption> options = list.all();
  for (size_t place = 0; place < options.size(); ++place) {
    if (options[place].hidden()) continue;
    if (place == position) default_choice = choices.size();
    choices.push_back(ChoiceFor(control.handle, list, options[place]));
  }
  choices.push_back(DisabledChoice(control.handle, list));
  return WriteChoices(control, choices, default_choice).status();
}

EFI_STATUS PageOptions::BuildBootOrderOptions(Control& control, size_t position) {
  return BuildOrderOptions(control, boot_.options.boot_list(), position);
}

EFI_STATUS PageOptions::BuildDriverOrderOptions(Control& control, size_t position) {
  return BuildOrderOptions(control, boot_.options.driver_list(), position);
}

EFI_STATUS PageOptions::BuildLegacyDevOrderOptions(Control& control, size_t position) {
  const BootOption* option = boot_.legacy.CurrentLegacyGroup();
  if (!option) return EFI_NOT_READY;
  std::vector<Choice> choices;
  for (const auto& [index, name] : option->legacy_devices) {
    choices.push_back({StringFor(control.handle, Subject::kLegacyDevice, index, name), index});
  }
  choices.push_back(DisabledChoice(control.handle, boot_.options.boot_list()));
  const auto ifr = WriteChoices(control, choices, position < option->legacy_devices.size() ? position : kNoPosition);
  if (!ifr) return ifr.status();

  if (const Opcode question(*ifr); question.Is(IfrOpcode::kOneOf)) {
    const size_t entries = option->legacy_group_offset + sizeof(engine::LEGACY_DEV_ORDER_ENTRY);
    SetField(*ifr, field::kVarStoreInfo, static_cast<uint16_t>(question.U16(field::kVarStoreInfo) + entries));
  }
  return EFI_SUCCESS;
}

EFI_STATUS PageOptions::BuildLanguageOptions(Control& control) {
  engine::HiiStrings& hii = boot_.engine.strings;
  EFI_HII_HANDLE own = hii.own_handle();
  std::vector<Choice> choices;
  for (const engine::PlatformLanguage& language : hii.platform_languages()) {
    const auto index = static_cast<uint16_t>(choices.size());
    const bool has_name = language.name_id != engine::kInvalidStringId;
    choices.push_back(
        {has_name ? language.name_id : StringFor(own, Subject::kLanguage, index, Widen(language.code)), index});
  }
  if (choices.empty()) return EFI_NOT_READY;
  const auto ifr = WriteChoices(control, choices, kNoPosition);
  if (!ifr) return ifr.status();

  const auto move_string = [&](Subject subject, size_t offset) {
    const Text text = hii.GetHiiString(control.handle, Opcode(*ifr).U16(offset)).value_or(Text());
    const EFI_STRING_ID id = StringFor(own, subject, control.question_id, text);
    SetField(*ifr, offset, id);
    return id;
  };
  control.prompt = move_string(Subject::kPrompt, field::kPrompt);
  control.help = move_string(Subject::kHelp, field::kHelp);
  control.handle = own;
  return EFI_SUCCESS;
}

}  // namespace vantrel::boot
