// Boot, driver and legacy orders. In the working copy a disabled entry reads as the disabled number.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/boot_lists.h"
#include "platform/variable.h"

namespace vantrel::engine {

inline constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kDriverOrder{u"DriverOrder", EFI_GLOBAL_VARIABLE};

using Order = std::vector<uint16_t>;

Order ParseOrder(Bytes value);

// The user chose `value` for `position`: disabling moves that entry to the end, enabling makes the value the last
// enabled entry, and any other choice swaps. The position must be one of the order's.
void ApplyOrderChoice(std::span<uint16_t> order, size_t position, uint16_t value, uint16_t disabled);

// The whole working value of the boot or driver order after such a choice. Hidden options keep their places at its end.
Result<Buffer> BuildOrderValue(Bytes current, size_t offset, uint16_t value, std::span<const ListedOption> options,
                               uint16_t disabled);

// What to store for a working order: each option once, those that are disabled in the places of the disabled number.
Order BuildStoredOrder(std::span<const uint16_t> working, std::span<const ListedOption> options, uint16_t disabled);

// The working order after loading a default one, which knows only the options of its day: those that are gone leave no
// entry, and a later one keeps the state that it has in `working`. Each option has one entry, as in any working order.
Order ApplyDefaultOrder(std::span<const uint16_t> defaults, std::span<const uint16_t> working,
                        std::span<const ListedOption> options, uint16_t disabled);

const ListedOption* FindOption(std::span<const ListedOption> options, uint16_t number);

}  // namespace vantrel::engine
