#include "engine/values/legacy_order.h"

#include "platform/byte_reader.h"

namespace vantrel::engine {

std::optional<LegacyGroup> ParseLegacyGroup(Bytes image, size_t offset) {
  ByteReader in(image, offset);
  const auto head = in.Read<LEGACY_DEV_ORDER_ENTRY>();
  if (head.Length < sizeof(head.Length)) return std::nullopt;
  const Bytes entries = in.Take(head.Length - sizeof(head.Length));
  if (!in.Ok()) return std::nullopt;
  return LegacyGroup{offset, in.Position() - offset, head.BbsType, ParseOrder(entries)};
}

std::vector<LegacyGroup> ParseLegacyGroups(Bytes image) {
  std::vector<LegacyGroup> groups;
  for (size_t offset = 0; auto group = ParseLegacyGroup(image, offset);) {
    offset += group->size;
    groups.push_back(std::move(*group));
  }
  return groups;
}

void StoreLegacyEntries(MutableBytes image, const LegacyGroup& group) {
  CopyBytes(image.subspan(group.entries_offset()), ElementBytes(group.entries));
}

}  // namespace vantrel::engine
