#include "boot/legacy/legacy_priorities.h"

#include <algorithm>

#include "boot/legacy/bbs_table.h"
#include "engine/values/legacy_order.h"

namespace vantrel::boot {
namespace {

// Hands out ranks in the BBS table, group by group, as the stored legacy order has them.
class Ranking {
 public:
  // Takes away the ranks that the table holds.
  explicit Ranking(const BbsInfo& bbs) : bbs_(bbs), image_(engine::kLegacyDevOrder.Read().value_or(Buffer())) {
    for (BBS_TABLE& device : bbs_.devices) {
      if (device.BootPriority < BBS_TABLE::kDoNotBootFrom) device.BootPriority = BBS_TABLE::kUnprioritized;
    }
  }

  void Rank(BBS_TABLE& device) { device.BootPriority = next_++; }

  // Bars the option's disabled devices, and ranks those of the others whose priority `may_rank` accepts. False when
  // the group is damaged.
  bool RankGroup(const BootOption* option, bool (*may_rank)(uint16_t priority)) {
    if (!option || option->legacy_devices.empty()) return true;
    const auto group = engine::ParseLegacyGroup(image_, option->legacy_group_offset);
    if (!group) return false;

    for (const LegacyDevice& listed : option->legacy_devices) {
      BBS_TABLE* device = bbs_.Find(listed.bbs_index);
      if (device && std::ranges::count(group->entries, listed.bbs_index) == 0) {
        device->BootPriority = BBS_TABLE::kDoNotBootFrom;
      }
    }
    for (const uint16_t entry : group->entries) {
      if ((entry & engine::LEGACY_DEV_ORDER_ENTRY::kDisabledMark) != 0) continue;
      if (BBS_TABLE* device = bbs_.Find(entry); device && may_rank(device->BootPriority)) Rank(*device);
    }
    return true;
  }

 private:
  const BbsInfo bbs_;
  const Buffer image_;
  uint16_t next_ = 0;
};

}  // namespace

void PrepareLegacyBootOrder(const OptionList& options, const BootOption& option, std::span<const uint16_t> order) {
  const auto bbs = GetBbsInfo();
  if (!bbs) return;
  Ranking ranking(*bbs);
  const auto may_rank = [](uint16_t priority) { return priority != 0 && priority != BBS_TABLE::kDoNotBootFrom; };
  if (order.empty()) ranking.RankGroup(&option, may_rank);
  for (const uint16_t number : order) {
    if (!ranking.RankGroup(options.Find(number), may_rank)) return;
  }
}

EFI_STATUS PromoteLegacyDevice(const OptionList& options, const BootOption& option, size_t device) {
  const auto bbs = GetBbsInfo();
  if (!bbs) return bbs.status();
  BBS_TABLE* chosen =
      device < option.legacy_devices.size() ? bbs->Find(option.legacy_devices[device].bbs_index) : nullptr;
  if (!chosen) return EFI_INVALID_PARAMETER;

  Ranking ranking(*bbs);
  ranking.Rank(*chosen);
  const auto may_rank = [](uint16_t priority) { return priority == BBS_TABLE::kUnprioritized; };
  for (const uint16_t number : engine::ParseOrder(engine::kBootOrder.Read().value_or(Buffer()))) {
    if (!ranking.RankGroup(options.Find(number), may_rank)) break;
  }
  return EFI_SUCCESS;
}

}  // namespace vantrel::boot
