// Boot entries are the lines of a boot menu: one for each boot option, but for a legacy option one for each device.
#pragma once

#include <optional>

#include "boot/options/boot_option.h"

namespace vantrel::boot {

struct BootManager;

// How entries are numbered: as the boot list has the options, or as the boot order in setup does, disabled ones last.
enum class EntryOrder { kList, kSetup };

// Whether an option counts as disabled by its attributes, or by the working copy with the user's unsaved edits.
enum class JudgedBy { kAttributes, kSetupValues };

// Valid until the boot list changes.
struct BootEntry {
  const Text& name() const { return option->legacy() ? option->legacy_devices[device].name : option->name; }

  const BootOption* option;
  // The position among a legacy option's devices.
  size_t device;
};

std::vector<BootEntry> ListBootEntries(BootManager& boot, EntryOrder order);
std::optional<BootEntry> FindBootEntry(BootManager& boot, size_t index, EntryOrder order);
uint16_t GetBootEntryCount(BootManager& boot);
std::optional<Text> GetBootEntryName(BootManager& boot, size_t index, EntryOrder order);

// An index past the last entry is not disabled.
bool IsBootEntryDisabled(BootManager& boot, size_t index, EntryOrder order, JudgedBy judge);
bool IsBootOptionDisabled(BootManager& boot, const BootOption& option, JudgedBy judge);
bool IsLegacyGroupEntryDisabled(BootManager& boot, const BootOption& option, size_t device, JudgedBy judge);

}  // namespace vantrel::boot
