#pragma once

#include <optional>
#include <vector>

#include "platform/buffer.h"
#include "platform/uefi/base.h"

namespace vantrel::engine {

enum class OptionKind { kBoot, kDriver };

// What the orders need to know of a Boot#### or Driver#### option.
struct ListedOption {
  static constexpr uint32_t kActive = 0x01;
  static constexpr uint32_t kHidden = 0x08;

  bool hidden() const { return (attributes & kHidden) != 0; }
  // A hidden option is not the user's to disable.
  bool disabled() const { return (attributes & (kActive | kHidden)) == 0; }

  uint16_t number;
  uint32_t attributes;
};

// The devices behind a legacy boot option.
struct LegacyOptionDevices {
  // Where its group starts in the legacy order.
  size_t group_offset = 0;
  std::vector<uint16_t> bbs_indices;
};

// The boot manager's options and legacy groups, as the engine needs them to edit and save their orders.
class BootLists {
 public:
  virtual ~BootLists() = default;

  // False before the load, and after one that read a single option. The engine then leaves the orders alone.
  virtual bool ListsComplete() const = 0;
  // In list order.
  virtual std::vector<ListedOption> Options(OptionKind kind) const = 0;
  // What stands for "Disabled" in an order; the legacy order uses that of the boot options.
  virtual uint16_t DisabledNumber(OptionKind kind) const = 0;
  // The engine has written these to the option's variable.
  virtual void SetAttributes(OptionKind kind, uint16_t number, uint32_t attributes) = 0;

  // A save has written an order without the options that the user deleted: their variables can go.
  virtual EFI_STATUS CommitDeletedOptions(OptionKind kind) = 0;
  // A discard is about to rebuild the working copy.
  virtual void RestoreDeletedOptions() = 0;

  // Nothing unless this is a legacy boot option.
  virtual std::optional<LegacyOptionDevices> LegacyDevices(uint16_t number) const = 0;
  virtual void SetLegacyGroupOffset(uint16_t number, size_t offset) = 0;
  // The number of the option whose group the boot page shows, if that option still exists.
  virtual std::optional<uint16_t> CurrentLegacyGroup() const = 0;
  // The device handle, or null, of each entry of the BBS table. Fails without a legacy BIOS.
  virtual Result<std::vector<EFI_HANDLE>> BbsDeviceHandles() = 0;

  // The legacy order after the user chose `value` for the entry at this byte offset; see ApplyOrderChoice.
  virtual Result<Buffer> SetLegacyDevOrderValue(Bytes order, size_t offset, uint16_t value) = 0;
  // The groups of `source` in the order of BootOrder. The options' group offsets follow.
  virtual Result<Buffer> ReorderLegacyDevOrderByBootOrder(Bytes source) = 0;
};

}  // namespace vantrel::engine
