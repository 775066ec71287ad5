// Saving the three orders. Each does nothing unless the boot manager has loaded all options.
#pragma once

#include "engine/boot_lists.h"

namespace vantrel::engine {

struct Engine;

// Writes which options are active, then BootOrder or DriverOrder, and has the deleted options' variables removed.
EFI_STATUS SaveOptionOrder(Engine& engine, OptionKind kind);

// Writes LegacyDevOrder, with its groups in the order of the stored BootOrder, and DisabledDevs.
EFI_STATUS SaveLegacyOrder(Engine& engine);

}  // namespace vantrel::engine
