#pragma once

#include "platform/variable.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::boot {

// Its first byte has a bit for each PCR bank that the TPM supports.
inline constexpr Variable kPcrBitmap{u"PCRBitmap", MakeGuid("70FFF0FF-A543-45B9-8BE3-1BDB90412080")};

// An entry of HOOK_AFTER_LOAD_DEFAULTS: puts back the bytes of `Setup` that describe the TPM and are no settings.
void UpdateTpmControls(engine::Engine& engine);

}  // namespace vantrel::boot
