/*
 * Reads and changes the lighting and the language in the engine's working copy of the setup
 * variables. The getters turn the present value into a list with a current index, and the setters
 * take an index into that same list.
 */
#include "app/quick/quick_settings.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/values/special_values.h"
#include "platform/board_settings.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

struct SETUP_LED_DATA {
  uint8_t State;
  uint8_t Reserved[2];
  uint8_t AppliedState;
};
// The structure is laid directly over the variable's bytes, so its size and offsets must match
// them.
static_assert(sizeof(SETUP_LED_DATA) == 4 && offsetof(SETUP_LED_DATA, AppliedState) == 3);

// Within the working copy; null when the variable is missing or short.
SETUP_LED_DATA* FindLedData(engine::Engine& engine) {
  const auto& variables = engine.tables.variables();
  const auto found = std::ranges::find_if(variables, [](const engine::SetupVariable& variable) {
    return variable.guid == settings::kSetupLedData.guid && variable.name == settings::kSetupLedData.name;
  });
  // The working copy can be empty although the table lists the variable, so both are tested before
  // indexing. An entry's index in the copy is its position in the table.
  if (found == variables.end() || engine.values.working().empty()) return nullptr;
  Buffer& entry = engine.values.working().Entry(static_cast<engine::VariableIndex>(found - variables.begin()));
  // Points into the buffer itself, so callers fetch it anew and do not keep it.
  return entry.size() >= sizeof(SETUP_LED_DATA) ? reinterpret_cast<SETUP_LED_DATA*>(entry.data()) : nullptr;
}

std::string WorkingLanguage(engine::Engine& engine) {
  return engine::LanguageCodeOf(engine.values.working().Get(engine::kLanguageVariable));
}

}  // namespace

Choices GetLedChoices(engine::Engine& engine) {
  const SETUP_LED_DATA* led = FindLedData(engine);
  if (!led) return {};
  // A state other than 0 counts as on: 2 selects item 1, just as 1 does.
  return {{engine.strings.OwnString(strings::kLedOff), engine.strings.OwnString(strings::kLedOn)},
          led->State != 0 ? 1U : 0U};
}

EFI_STATUS ChooseLed(engine::Engine& engine, size_t index) {
  SETUP_LED_DATA* led = FindLedData(engine);
  if (!led) return EFI_NOT_FOUND;
  // The index is stored as the state, so the items must stay in the order off, on.
  led->State = led->AppliedState = static_cast<uint8_t>(index);
  return EFI_SUCCESS;
}

Choices GetLanguageChoices(engine::Engine& engine) {
  const auto& languages = engine.strings.platform_languages();
  Choices choices;
  for (const auto& language : languages) choices.items.push_back(language.name.value_or(Widen(language.code)));
  const auto current = std::ranges::find(languages, WorkingLanguage(engine), &engine::PlatformLanguage::code);
  // A language that is not in the list leaves current at 0, the first item.
  if (current != languages.end()) choices.current = current - languages.begin();
  return choices;
}

EFI_STATUS ChooseLanguage(engine::Engine& engine, size_t index) {
  RETURN_IF_ERROR(engine.values.WriteCachedBytes(engine::kLanguageVariable, 0, BytesOf(static_cast<uint16_t>(index))));
  // Read back from the working copy, so the write above has to come first. If that fails, the
  // texts keep their language.
  engine.strings.SetCurrentLanguage(WorkingLanguage(engine));
  return EFI_SUCCESS;
}

}  // namespace vantrel::app
