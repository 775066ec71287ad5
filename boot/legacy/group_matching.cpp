#include "boot/legacy/group_matching.h"

#include <algorithm>

namespace vantrel::boot {
namespace {

using engine::LegacyGroup;

bool IsEnabled(uint16_t entry) { return entry == BbsIndexOf(entry); }

Result<DevicePath> PathOf(const BBS_TABLE& device) {
  EFI_HANDLE handle = device.Handle;
  if (!handle) return EFI_NOT_FOUND;
  return DevicePath::OfHandle(handle);
}

// Where two groups have one type, such as SATA and USB disks, the option carries the path of its first device too.
bool MatchesBbsOptionGroup(const BootOption& option, const LegacyGroup& group, const BBS_TABLE& first_device) {
  if (option.further_paths.empty()) return true;
  const auto path = PathOf(first_device);
  if (!path) return true;
  const auto second = DevicePath::Parse(option.further_paths);
  return (second && *second == *path) || group.bbs_type == path->get()->Type;
}

// A device that we cannot recognise again keeps its mark.
bool IsLegacyDeviceDisabled(const BBS_TABLE& device, Bytes disabled_paths) {
  const auto path = PathOf(device);
  if (!path) return true;
  while (const auto disabled = DevicePath::Parse(disabled_paths)) {
    if (*disabled == *path) return true;
    disabled_paths = disabled_paths.subspan(disabled->size());
  }
  return false;
}

// BBS indices change when drives come and go, so a mark counts only while the same device is behind it.
void NormalizeEntries(LegacyGroup& group, const BbsInfo& bbs, Bytes disabled_paths) {
  const bool network = group.bbs_type == static_cast<uint32_t>(BbsDeviceType::kNetwork);
  for (uint16_t& entry : group.entries) {
    if (IsEnabled(entry)) continue;
    if (network || !IsLegacyDeviceDisabled(bbs.devices[BbsIndexOf(entry)], disabled_paths)) entry = BbsIndexOf(entry);
  }
  auto next_place = group.entries.begin();
  for (uint16_t& entry : group.entries) {
    if (IsEnabled(entry)) std::swap(entry, *next_place++);
  }
}

// EFI_NOT_FOUND when the option has none.
Result<LegacyGroup> FindGroup(const BootOption& option, Bytes image, const BbsInfo& bbs,
                              std::span<const MatchedGroup> taken) {
  for (size_t offset = 0; offset < image.size();) {
    auto group = engine::ParseLegacyGroup(image, offset);
    if (!group) return EFI_VOLUME_CORRUPTED;
    offset += group->size;
    if (group->entries.empty() || group->bbs_type != option.BbsDeviceType()) continue;
    if (std::ranges::any_of(taken, [&](const auto& match) { return match.group.offset == group->offset; })) continue;

    if (!std::ranges::all_of(group->entries, [&](uint16_t entry) { return bbs.Find(BbsIndexOf(entry)) != nullptr; })) {
      return EFI_VOLUME_CORRUPTED;
    }
    if (MatchesBbsOptionGroup(option, *group, bbs.devices[BbsIndexOf(group->entries.front())])) return *group;
  }
  return EFI_NOT_FOUND;
}

}  // namespace

Result<std::vector<MatchedGroup>> MatchLegacyGroups(const OptionList& options, std::span<const uint16_t> order,
                                                    Bytes image, const BbsInfo& bbs, Bytes disabled_paths) {
  std::vector<MatchedGroup> matches;
  for (const uint16_t number : order) {
    const BootOption* option = options.Find(number);
    if (!option || !option->legacy()) continue;
    auto group = FindGroup(*option, image, bbs, matches);
    if (group.status() == EFI_NOT_FOUND) continue;
    if (!group) return group.status();
    NormalizeEntries(*group, bbs, disabled_paths);
    matches.push_back({number, std::move(*group)});
  }
  return matches;
}

}  // namespace vantrel::boot
