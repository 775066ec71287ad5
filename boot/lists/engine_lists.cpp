#include "boot/lists/engine_lists.h"

#include "boot/legacy/bbs_table.h"
#include "platform/result.h"

namespace vantrel::boot {

bool EngineLists::ListsComplete() const { return options_.complete(); }

std::vector<engine::ListedOption> EngineLists::Options(OptionKind kind) const {
  std::vector<engine::ListedOption> listed;
  for (const BootOption& option : options_.list(kind).all()) listed.push_back({option.number, option.attributes});
  return listed;
}

void EngineLists::SetAttributes(OptionKind kind, uint16_t number, uint32_t attributes) {
  BootOption* option = options_.list(kind).Find(number);
  if (!option) return;
  option->attributes = attributes;

  // The engine knows the variable only by its usual spelling.
  if (option->variable_name == OptionVariableName(kind, number)) return;
  const Variable variable{option->variable_name.c_str(), EFI_GLOBAL_VARIABLE};
  if (auto value = variable.Read()) {
    CopyBytes(*value, BytesOf(attributes));
    IgnoreStatus(variable.WriteIfChanged(*value),
                 "an option that keeps its attributes in the store keeps them at the next start");
  }
}

std::optional<engine::LegacyOptionDevices> EngineLists::LegacyDevices(uint16_t number) const {
  const BootOption* option = options_.FindBootOption(number);
  if (!option || option->legacy_devices.empty()) return std::nullopt;
  engine::LegacyOptionDevices devices{option->legacy_group_offset, {}};
  for (const LegacyDevice& device : option->legacy_devices) devices.bbs_indices.push_back(device.bbs_index);
  return devices;
}

void EngineLists::SetLegacyGroupOffset(uint16_t number, size_t offset) {
  if (BootOption* option = options_.FindBootOption(number)) option->legacy_group_offset = offset;
}

std::optional<uint16_t> EngineLists::CurrentLegacyGroup() const {
  const BootOption* option = legacy_.CurrentLegacyGroup();
  return option ? std::optional(option->number) : std::nullopt;
}

Result<std::vector<EFI_HANDLE>> EngineLists::BbsDeviceHandles() {
  const auto bbs = GetBbsInfo();
  if (!bbs) return bbs.status();
  std::vector<EFI_HANDLE> handles;
  for (const BBS_TABLE& device : bbs->devices) handles.push_back(EFI_HANDLE{device.Handle});
  return handles;
}

}  // namespace vantrel::boot
