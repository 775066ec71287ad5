// The actions on the whole of setup: save, discard, load defaults.
#pragma once

#include <optional>

#include "engine/defaults/confirmation.h"
#include "engine/values/variable_cache.h"

namespace vantrel::engine {

struct Engine;

// What other drivers can watch; each is signalled as a protocol that comes and goes.
inline constexpr EFI_GUID SETUP_SAVE_GUID = MakeGuid("F7AE935C-E0CF-42C6-A634-E92D73AEB107");
inline constexpr EFI_GUID SETUP_SAVED_GUID = MakeGuid("D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1");
inline constexpr EFI_GUID SETUP_DISCARD_GUID = MakeGuid("AD138458-C1BF-4D2A-A806-6DFDA004024F");
inline constexpr EFI_GUID SETUP_DEFAULTS_LOADED_GUID = MakeGuid("855FBEB3-0535-4A69-9B6C-2A90E5739707");

// Writes every variable that differs from its store, without asking. A failed write does not stop the others, and the
// first failure is returned. EFI_ABORTED when a no-submit condition holds: that was shown, and nothing is written.
[[nodiscard]] EFI_STATUS SaveAllSetupValues(Engine& engine);

// Saves one working entry; an order is brought into its stored form. An entry without a value is skipped.
EFI_STATUS SaveVariable(Engine& engine, VariableIndex index);

// Back to the stored values. EFI_ABORTED when the user declines.
EFI_STATUS DiscardChanges(Engine& engine, bool confirm);

// Copies the default of each control into the working copy. EFI_ABORTED when the user declines.
[[nodiscard]] EFI_STATUS LoadDefaults(Engine& engine, const VariableCache& defaults,
                                      std::optional<Confirmation> ask = {});

}  // namespace vantrel::engine
