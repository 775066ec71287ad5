// The LegacyDevOrder variable: groups of legacy devices, one after another.
#pragma once

#include <optional>

#include "engine/values/order.h"

namespace vantrel::engine {

inline constexpr Variable kLegacyDevOrder{u"LegacyDevOrder", MakeGuid("A56074DB-65FE-45F7-BD21-2D2BDD8E9652")};
// The device paths of the legacy devices that the user disabled.
inline constexpr Variable kDisabledDevs{u"DisabledDevs", MakeGuid("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"),
                                        kStoredBootOnly};
inline constexpr EFI_GUID LEGACY_ORDER_CHANGED_GUID = MakeGuid("1B6BC809-C986-4937-934F-1EA58622FE50");

// Followed by the group's entries: the index into the BBS table, with this mark on a disabled device.
struct [[gnu::packed]] LEGACY_DEV_ORDER_ENTRY {
  static constexpr uint16_t kDisabledMark = 0xFF00;

  uint32_t BbsType;
  // Of this field and the entries.
  uint16_t Length;
};
static_assert(sizeof(LEGACY_DEV_ORDER_ENTRY) == 6);

struct LegacyGroup {
  // The group's bytes in the image that it was read from.
  Bytes In(Bytes image) const { return image.subspan(offset, size); }
  size_t entries_offset() const { return offset + sizeof(LEGACY_DEV_ORDER_ENTRY); }

  size_t offset;
  size_t size;
  uint32_t bbs_type;
  Order entries;
};

// Nothing when the group's length does not hold.
std::optional<LegacyGroup> ParseLegacyGroup(Bytes image, size_t offset);
// Up to the end or the first damaged group.
std::vector<LegacyGroup> ParseLegacyGroups(Bytes image);
// Puts the group's entries back where they were read.
void StoreLegacyEntries(MutableBytes image, const LegacyGroup& group);

}  // namespace vantrel::engine
