// One Boot#### or Driver#### variable in memory.
#pragma once

#include <optional>
#include <vector>

#include "engine/boot_lists.h"
#include "platform/device_path.h"

namespace vantrel::boot {

using engine::OptionKind;

// A device behind a legacy option.
struct LegacyDevice {
  static constexpr size_t kMaxNameLength = 50;

  uint16_t bbs_index;
  Text name;
};

struct BootOption {
  bool active() const { return (attributes & engine::ListedOption::kActive) != 0; }
  bool hidden() const { return (attributes & engine::ListedOption::kHidden) != 0; }
  // A legacy option names a type of device, and stands for the group of all devices of that type.
  bool legacy() const { return BbsDeviceType().has_value(); }
  std::optional<uint16_t> BbsDeviceType() const;

  uint16_t number = 0;
  // As the store spells it, which need not be in the usual case.
  Text variable_name;
  uint32_t attributes = 0;
  // The description, with what we have found out about the disk.
  Text name;
  // The first path of the option's list, and whatever the list holds after it.
  DevicePath path;
  ByteVector further_paths;
  ByteVector load_options;

  // Of a legacy option: where its group starts in the legacy order, and its devices as they were ordered at the load.
  size_t legacy_group_offset = 0;
  std::vector<LegacyDevice> legacy_devices;
};

// Splits the variable. The operating system writes these, so no length in it is trusted.
Result<BootOption> ParseLoadOption(uint16_t number, Bytes variable);

// "Boot0001", say.
Text OptionVariableName(OptionKind kind, uint16_t number);
// The number in a name that is `prefix` and four hexadecimal digits, in any case.
std::optional<uint16_t> ParseNumberedName(TextView name, TextView prefix);

}  // namespace vantrel::boot
