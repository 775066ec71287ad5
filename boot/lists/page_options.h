#pragma once

#include <map>
#include <span>
#include <tuple>

#include "engine/data/control.h"

namespace vantrel::boot {

class OptionList;
struct BootManager;
struct BootOption;

// Fills in the choices of the priority and language controls, whose forms cannot know what this start has found. Each
// builder takes a copy of the template control (see engine::FindConditionQuestion) and gives it IFR of its own.
class PageOptions {
 public:
  explicit PageOptions(BootManager& boot) : boot_(boot) {}

  // `position` is the control's place in the order.
  EFI_STATUS BuildBootOrderOptions(engine::Control& control, size_t position);
  EFI_STATUS BuildDriverOrderOptions(engine::Control& control, size_t position);
  // The options that can be deleted, after the form's own first option, which is the list's caption.
  EFI_STATUS BuildDeletionOptions(engine::Control& control, const OptionList& list);
  // For the current legacy group. The control's offset is made one into that group, so build each copy only once.
  EFI_STATUS BuildLegacyDevOrderOptions(engine::Control& control, size_t position);
  // The control moves to the driver's own package list, which has the names of the languages.
  EFI_STATUS BuildLanguageOptions(engine::Control& control);

 private:
  enum class Subject { kBootOption, kDriverOption, kLegacyDevice, kDisabled, kLanguage, kPrompt, kHelp };

  struct Choice {
    EFI_STRING_ID text;
    uint16_t value;
  };
  struct KeptString {
    EFI_STRING_ID id;
    Text text;
  };

  static Result<MutableBytes> WriteChoices(engine::Control& control, std::span<const Choice> choices, size_t position);
  EFI_STATUS BuildOrderOptions(engine::Control& control, const OptionList& list, size_t position);
  Choice ChoiceFor(EFI_HII_HANDLE handle, const OptionList& list, const BootOption& option);
  Choice DisabledChoice(EFI_HII_HANDLE handle, const OptionList& list);
  // HII never takes an id back, so each subject has one in each package list, and its text is kept up to date.
  EFI_STRING_ID StringFor(EFI_HII_HANDLE handle, Subject subject, uint16_t which, const Text& text);

  BootManager& boot_;
  std::map<std::tuple<EFI_HII_HANDLE, Subject, uint16_t>, KeptString> strings_;
};

}  // namespace vantrel::boot
