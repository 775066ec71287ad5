// The two settings that the bars change without a form: the board's lighting and the language.
#pragma once

#include <vector>

#include "platform/text.h"
#include "platform/uefi/status.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// No items when the board lacks the setting.
struct Choices {
  std::vector<Text> items;
  size_t current = 0;
};

Choices GetLedChoices(engine::Engine& engine);
EFI_STATUS ChooseLed(engine::Engine& engine, size_t index);

Choices GetLanguageChoices(engine::Engine& engine);
// Stores the language, and makes it that of all texts read from now on.
EFI_STATUS ChooseLanguage(engine::Engine& engine, size_t index);

}  // namespace vantrel::app
