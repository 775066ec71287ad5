// Which group of LegacyDevOrder belongs to which legacy boot option, and which of its devices stay disabled.
#pragma once

#include "boot/legacy/bbs_table.h"
#include "boot/options/option_list.h"
#include "engine/values/legacy_order.h"

namespace vantrel::boot {

struct MatchedGroup {
  uint16_t option;
  // Its offset is that in the old image.
  engine::LegacyGroup group;
};

// A group for each legacy option of the order that has one, with its enabled devices first. Fails when the search meets
// a damaged group, or one that names a device beyond the table.
Result<std::vector<MatchedGroup>> MatchLegacyGroups(const OptionList& options, std::span<const uint16_t> order,
                                                    Bytes image, const BbsInfo& bbs, Bytes disabled_paths);

// The BBS index in an entry of a group, without the mark of a disabled device.
constexpr uint16_t BbsIndexOf(uint16_t entry) { return entry & ~engine::LEGACY_DEV_ORDER_ENTRY::kDisabledMark; }

}  // namespace vantrel::boot
