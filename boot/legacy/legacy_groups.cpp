#include "boot/legacy/legacy_groups.h"

#include <algorithm>

#include "boot/legacy/group_matching.h"
#include "boot/names/legacy_names.h"
#include "engine/engine.h"
#include "engine/values/special_values.h"
#include "platform/byte_writer.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

using engine::LegacyGroup;

// The groups one after another. Each gets the offset that it has there.
ByteVector LayOut(std::span<MatchedGroup> matches) {
  ByteWriter image;
  for (auto& [option, group] : matches) {
    const Bytes entries = ElementBytes(group.entries);
    group.offset = image.size();
    image.Write(
        engine::LEGACY_DEV_ORDER_ENTRY{group.bbs_type, static_cast<uint16_t>(sizeof(uint16_t) + entries.size())});
    image.Append(entries);
  }
  return image.Take();
}

void PublishGroupCount(size_t count) {
  IgnoreStatus(kLegacyGroupCount.WriteAs(static_cast<uint16_t>(count)),
               "the count is for the pages, which then show no groups");
  IgnoreStatus(kLegacyGroup.WriteAs(uint16_t{0}), "the pages start at the first group when none is stored");
}

// To the store too, from which a discard rebuilds the working copy.
void PublishGroupSize(engine::Engine& engine, size_t devices) {
  IgnoreStatus(kLegacyGroupSize.WriteAs(static_cast<uint16_t>(devices)),
               "the size is for the pages, which then show no devices");
  const auto& variables = engine.tables.variables();
  for (engine::VariableIndex index = 0; index < variables.size(); ++index) {
    if (variables[index].guid == kLegacyGroupSize.guid && variables[index].name == kLegacyGroupSize.name) {
      engine.values.RefreshStoredValue(index);
    }
  }
}

// The group of `source` that holds the option's first device; EFI_NOT_FOUND when there is none.
Result<LegacyGroup> FindGroupByDevice(const BootOption& option, Bytes source) {
  for (size_t offset = 0; offset < source.size();) {
    auto group = engine::ParseLegacyGroup(source, offset);
    if (!group) return EFI_VOLUME_CORRUPTED;
    const bool holds_device = std::ranges::count(group->entries, option.legacy_devices.front().bbs_index) != 0;
    if (holds_device && group->bbs_type == option.BbsDeviceType()) return *group;
    offset += group->size;
  }
  return EFI_NOT_FOUND;
}

}  // namespace

EFI_STATUS LegacyGroups::BuildLegacyDeviceGroups(engine::Order& boot_order) {
  const auto bbs = GetBbsInfo();
  if (!bbs) return bbs.status();
  Variable variable = engine::kLegacyDevOrder;
  const auto stored = variable.Read(&variable.attributes);
  if (!stored || boot_order.empty()) {
    PublishGroupCount(0);
    return EFI_SUCCESS;
  }

  auto matches =
      MatchLegacyGroups(options_, boot_order, *stored, *bbs, engine::kDisabledDevs.Read().value_or(Buffer()));
  if (!matches) return matches.status();
  // The offsets must be those of the store, so the options get them only when it has taken the new image.
  RETURN_IF_ERROR(variable.WriteIfChanged(LayOut(*matches)));

  for (const auto& [number, group] : *matches) {
    BootOption& option = *options_.Find(number);
    option.legacy_group_offset = group.offset;
    option.legacy_devices.clear();
    for (const uint16_t entry : group.entries) {
      option.legacy_devices.push_back({BbsIndexOf(entry), NameBbsDevice(engine_.strings, *bbs, BbsIndexOf(entry))});
    }
  }
  std::erase_if(boot_order, [this](uint16_t number) {
    const BootOption* option = options_.Find(number);
    return !option || (option->legacy() && option->legacy_devices.empty());
  });
  PublishGroupCount(matches->size());
  return EFI_SUCCESS;
}

const BootOption* LegacyGroups::FindLegacyGroup(size_t n) const {
  for (const BootOption& option : options_.all()) {
    if (!option.legacy_devices.empty() && n-- == 0) return &option;
  }
  return nullptr;
}

void LegacyGroups::SelectLegacyGroup(size_t n) {
  const BootOption* option = FindLegacyGroup(n);
  if (!option) return;
  current_ = option->number;
  PublishGroupSize(engine_, option->legacy_devices.size());
  engine::SelectCurrentLegacyGroup(engine_);
}

std::optional<LegacyGroup> LegacyGroups::WorkingGroup(const BootOption& option) const {
  if (option.legacy_devices.empty()) return std::nullopt;
  const auto value = engine_.values.GetVariableValue(engine::kLegacyOrderVariable);
  return value ? engine::ParseLegacyGroup(*value, option.legacy_group_offset) : std::nullopt;
}

std::optional<Text> LegacyGroups::GetLegacyGroupFirstDeviceName(const BootOption& option) const {
  const auto group = WorkingGroup(option);
  if (!group || group->entries.empty()) return std::nullopt;
  const uint16_t first = group->entries.front();
  if (first == options_.disabled_number()) return engine_.strings.OwnString(strings::kDisabledInBbsOrder);
  const auto device = std::ranges::find(option.legacy_devices, first, &LegacyDevice::bbs_index);
  return device != option.legacy_devices.end() ? device->name : option.name;
}

Result<Buffer> LegacyGroups::SetLegacyDevOrderValue(Bytes order, size_t offset, uint16_t value) const {
  const BootOption* option = CurrentLegacyGroup();
  if (!option) return EFI_NOT_READY;
  auto group = engine::ParseLegacyGroup(order, option->legacy_group_offset);
  if (!group) return EFI_VOLUME_CORRUPTED;

  const uint16_t disabled = options_.disabled_number();
  const bool is_choice =
      value == disabled || std::ranges::count(option->legacy_devices, value, &LegacyDevice::bbs_index) != 0;
  const size_t position = (offset - group->entries_offset()) / sizeof(uint16_t);
  if (!is_choice || offset < group->entries_offset() || position >= group->entries.size()) return EFI_INVALID_PARAMETER;

  engine::ApplyOrderChoice(group->entries, position, value, disabled);
  auto edited = Buffer::CopyOf(order);
  if (edited) engine::StoreLegacyEntries(*edited, *group);
  return edited;
}

Result<Buffer> LegacyGroups::ReorderLegacyDevOrderByBootOrder(Bytes source) {
  RETURN_IF_ERROR(GetBbsInfo().status());
  const auto boot_order = engine::kBootOrder.Read();
  if (!boot_order) return boot_order.status();

  std::vector<MatchedGroup> matches;
  for (const uint16_t number : engine::ParseOrder(*boot_order)) {
    const BootOption* option = options_.Find(number);
    if (!option) return EFI_NOT_FOUND;
    if (option->legacy_devices.empty()) continue;
    auto group = FindGroupByDevice(*option, source);
    if (!group && group.status() != EFI_NOT_FOUND) return group.status();
    // An option that the source does not know keeps its group, or its offset would lead into another option's.
    if (auto kept = group ? std::optional(std::move(*group)) : WorkingGroup(*option))
      matches.push_back({number, *kept});
  }

  auto image = Buffer::CopyOf(LayOut(matches));
  if (!image) return image;
  for (const auto& [number, group] : matches) options_.Find(number)->legacy_group_offset = group.offset;
  if (!SameBytes(*image, engine::kLegacyDevOrder.Read().value_or(Buffer()))) {
    SignalProtocolEvent(engine::LEGACY_ORDER_CHANGED_GUID);
  }
  return image;
}

}  // namespace vantrel::boot
