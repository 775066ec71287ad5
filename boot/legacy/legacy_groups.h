#pragma once

#include <optional>

#include "boot/options/option_list.h"
#include "engine/values/legacy_order.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::boot {

// The number of groups that have a boot option.
inline constexpr Variable kLegacyGroupCount{u"LegacyDev", engine::kLegacyDevOrder.guid, kVolatile};
// The option of the group that the priority page shows, and its number of devices, by which that page counts its rows.
inline constexpr Variable kLegacyGroup{u"LegacyGroup", engine::kLegacyDevOrder.guid, kVolatile};
inline constexpr Variable kLegacyGroupSize{u"LegacyGroupSize", engine::kLegacyDevOrder.guid, kVolatile};

// Ties the groups of LegacyDevOrder to the legacy boot options, and edits them in the working copy.
class LegacyGroups {
 public:
  LegacyGroups(engine::Engine& engine, OptionList& options) : engine_(engine), options_(options) {}

  // Gives each legacy option of `boot_order` its group and devices, stores the groups in that order, and drops from
  // `boot_order` the options that have none. Without a legacy BIOS, or on a damaged group, nothing changes.
  EFI_STATUS BuildLegacyDeviceGroups(engine::Order& boot_order);

  // The option of the n-th group, counted in list order; null for a larger n. Legacy options without devices have none.
  const BootOption* FindLegacyGroup(size_t n) const;
  // Makes the n-th group the one that the priority page shows. A larger n changes nothing.
  void SelectLegacyGroup(size_t n);
  // Null while none is selected.
  const BootOption* CurrentLegacyGroup() const { return current_ ? options_.Find(*current_) : nullptr; }

  // The option's group in the working copy; nothing when it has none, or a damaged one.
  std::optional<engine::LegacyGroup> WorkingGroup(const BootOption& option) const;
  std::optional<Text> GetLegacyGroupFirstDeviceName(const BootOption& option) const;

  // See engine::BootLists.
  Result<Buffer> SetLegacyDevOrderValue(Bytes order, size_t offset, uint16_t value) const;
  Result<Buffer> ReorderLegacyDevOrderByBootOrder(Bytes source);

 private:
  engine::Engine& engine_;
  OptionList& options_;
  std::optional<uint16_t> current_;
};

}  // namespace vantrel::boot
