// The actions on the whole of setup: save, discard, load defaults.
#pragma once

#include <optional>

#include "engine/defaults/confirmation.h"
#include "engine/values/variable_cache.h"

namespace vantrel::engine {

struct Engine;

// Writes every variable that differs from its store, without asking. A failed write does not stop the others, and the
// first failure is returned. EFI_ABORTED when a no-submit condition holds: that was shown, and nothing is written.
[[nodiscard]] EFI_STATUS SaveAllSetupValues(Engine& engine);

// Saves one working entry; an order is brought into its stored form. An entry without a value is skipped.
EFI_STATUS SaveVariable(Engine& engine, VariableIndex index);

// Back to the stored values. EFI_ABORTED when the user declines.
EFI_STATUS DiscardChanges(Engine& engine, bool confirm);

// Copies the default of each control into the working copy. EFI_ABORTED when the user declines.
EFI_STATUS LoadDefaults(Engine& engine, const VariableCache& defaults, std::optional<Confirmation> ask = {});

}  // namespace vantrel::engine
