#include "boot/options/boot_entries.h"

#include <algorithm>

#include "boot/boot.h"
#include "engine/engine.h"

namespace vantrel::boot {
namespace {

// Empty when the variable has no value.
engine::Order WorkingOrder(BootManager& boot) {
  auto order = engine::ParseOrder(boot.engine.values.GetVariableValue(engine::kBootOrderVariable).value_or(Buffer()));
  order.resize(std::min(order.size(), boot.options.boot_list().size()));
  return order;
}

// The options that the working order does not name take the places of the disabled number.
engine::Order SetupOrder(BootManager& boot) {
  const engine::Order working = WorkingOrder(boot);
  if (working.empty()) return {};
  const OptionList& list = boot.options.boot_list();
  const auto first_disabled = std::ranges::find(working, list.disabled_number());
  engine::Order order(working.begin(), first_disabled);
  for (const BootOption& option : list.all()) {
    if (std::ranges::count(working, option.number) == 0) order.push_back(option.number);
  }
  order.insert(order.end(), first_disabled, working.end());
  return order;
}

void AddEntries(const BootOption& option, std::vector<BootEntry>& entries) {
  const size_t count = option.legacy() ? option.legacy_devices.size() : 1;
  for (size_t device = 0; device < count; ++device) entries.push_back({&option, device});
}

}  // namespace

std::vector<BootEntry> ListBootEntries(BootManager& boot, EntryOrder order) {
  std::vector<BootEntry> entries;
  if (order == EntryOrder::kList) {
    for (const BootOption& option : boot.options.boot_list().all()) AddEntries(option, entries);
    return entries;
  }
  for (const uint16_t number : SetupOrder(boot)) {
    if (const BootOption* option = boot.options.FindBootOption(number)) AddEntries(*option, entries);
  }
  return entries;
}

std::optional<BootEntry> FindBootEntry(BootManager& boot, size_t index, EntryOrder order) {
  const auto entries = ListBootEntries(boot, order);
  return index < entries.size() ? std::optional(entries[index]) : std::nullopt;
}

uint16_t GetBootEntryCount(BootManager& boot) {
  return static_cast<uint16_t>(ListBootEntries(boot, EntryOrder::kList).size());
}

std::optional<Text> GetBootEntryName(BootManager& boot, size_t index, EntryOrder order) {
  const auto entry = FindBootEntry(boot, index, order);
  return entry ? std::optional(entry->name()) : std::nullopt;
}

bool IsBootEntryDisabled(BootManager& boot, size_t index, EntryOrder order, JudgedBy judge) {
  const auto entry = FindBootEntry(boot, index, order);
  if (!entry) return order == EntryOrder::kSetup && WorkingOrder(boot).empty();
  return entry->option->legacy() ? IsLegacyGroupEntryDisabled(boot, *entry->option, entry->device, judge)
                                 : IsBootOptionDisabled(boot, *entry->option, judge);
}

bool IsBootOptionDisabled(BootManager& boot, const BootOption& option, JudgedBy judge) {
  if (judge == JudgedBy::kAttributes) return !option.active();
  return std::ranges::count(WorkingOrder(boot), option.number) == 0;
}

bool IsLegacyGroupEntryDisabled(BootManager& boot, const BootOption& option, size_t device, JudgedBy judge) {
  if (IsBootOptionDisabled(boot, option, judge) || device >= option.legacy_devices.size()) return true;
  // By its index, because an edit moves a device to another place in its group.
  const auto group = boot.legacy.WorkingGroup(option);
  return !group || std::ranges::count(group->entries, option.legacy_devices[device].bbs_index) == 0;
}

}  // namespace vantrel::boot
