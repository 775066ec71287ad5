#pragma once

#include <optional>
#include <span>

#include "app/core/page.h"

namespace vantrel::update {

struct Choice {
  EFI_STRING_ID caption;
  uint16_t picture;
};

// Shows a tile for each choice, and waits. A press selects a tile; a second one, or Next, takes it. Nothing for Cancel.
std::optional<size_t> AskForChoice(app::Session& session, EFI_STRING_ID title, EFI_STRING_ID prompt,
                                   std::span<const Choice> choices);

}  // namespace vantrel::update
