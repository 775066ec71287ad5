// The priorities in the legacy BIOS's BBS table, which decide what a legacy boot tries.
#pragma once

#include <span>

#include "boot/options/option_list.h"

namespace vantrel::boot {

// Ranks the enabled devices of the legacy options among `order`, or without an order those of `option` alone.
void PrepareLegacyBootOrder(const OptionList& options, const BootOption& option, std::span<const uint16_t> order = {});

// Puts the option's device at this position first, and the enabled devices of the whole boot order after it.
EFI_STATUS PromoteLegacyDevice(const OptionList& options, const BootOption& option, size_t device);

}  // namespace vantrel::boot
