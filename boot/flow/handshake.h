#pragma once

#include "platform/uefi/status.h"

namespace vantrel::boot {

struct BootManager;

// The board's boot phase calls this once: it waits out the time-out, and then setup and boot attempts take turns for
// good. It returns only to end a delegated boot, or when it is called while it runs, which does nothing but open setup.
EFI_STATUS RunPostHandshake(BootManager& boot);

}  // namespace vantrel::boot
