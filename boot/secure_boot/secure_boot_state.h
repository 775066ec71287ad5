// Keeps the secure-boot forms true when defaults or a discard have replaced the working copy.
#pragma once

#include "platform/board_settings.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::boot {

// A KeyState for each of dbx, dbt, dbr, db, KEK and PK.
inline constexpr Variable kSecureVarPresent{u"SecureVarPresent", settings::SETUP_FORMSET_GUID, kVolatile};

// An entry of HOOK_AFTER_LOAD_DEFAULTS and HOOK_AFTER_DISCARD. It does nothing when a key variable is damaged.
void UpdateSecureVarPresent(engine::Engine& engine);

// Copies `SecureVarPresent` and the mode variables into the form browser's stores. A missing mode reads as off.
void PublishSecureBootState(engine::Engine& engine);

}  // namespace vantrel::boot
