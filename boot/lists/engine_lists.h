#pragma once

#include "boot/legacy/legacy_groups.h"
#include "boot/options/load_options.h"
#include "engine/boot_lists.h"

namespace vantrel::boot {

// The options and legacy groups, as the form engine sees them when it edits and saves their orders.
class EngineLists final : public engine::BootLists {
 public:
  EngineLists(LoadOptions& options, LegacyGroups& legacy) : options_(options), legacy_(legacy) {}

  bool ListsComplete() const override;
  std::vector<engine::ListedOption> Options(OptionKind kind) const override;
  uint16_t DisabledNumber(OptionKind kind) const override { return options_.list(kind).disabled_number(); }
  void SetAttributes(OptionKind kind, uint16_t number, uint32_t attributes) override;
  EFI_STATUS CommitDeletedOptions(OptionKind kind) override { return options_.CommitDeletedOptions(kind); }
  void RestoreDeletedOptions() override { options_.RestoreDeletedOptions(); }

  std::optional<engine::LegacyOptionDevices> LegacyDevices(uint16_t number) const override;
  void SetLegacyGroupOffset(uint16_t number, size_t offset) override;
  std::optional<uint16_t> CurrentLegacyGroup() const override;
  Result<std::vector<EFI_HANDLE>> BbsDeviceHandles() override;
  Result<Buffer> SetLegacyDevOrderValue(Bytes order, size_t offset, uint16_t value) override {
    return legacy_.SetLegacyDevOrderValue(order, offset, value);
  }
  Result<Buffer> ReorderLegacyDevOrderByBootOrder(Bytes source) override {
    return legacy_.ReorderLegacyDevOrderByBootOrder(source);
  }

 private:
  LoadOptions& options_;
  LegacyGroups& legacy_;
};

}  // namespace vantrel::boot
