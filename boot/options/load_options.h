#pragma once

#include "boot/options/option_list.h"

namespace vantrel::boot {

struct BootManager;

// The firmware's boot and driver options, as this start found them.
class LoadOptions {
 public:
  explicit LoadOptions(BootManager& boot) : boot_(boot) {}

  // Reads both lists, and brings their orders and the legacy groups into their normal form. A delegated boot reads only
  // the first option of the boot order and writes nothing.
  EFI_STATUS LoadBootAndDriverOptions();
  // Whether the last load read all options and both orders. Without that no order is written back, since an option
  // that could not be read, say for want of memory, would be dropped from it for good.
  bool complete() const { return complete_; }

  OptionList& list(OptionKind kind) { return kind == OptionKind::kBoot ? boot_list_ : driver_list_; }
  OptionList& boot_list() { return boot_list_; }
  OptionList& driver_list() { return driver_list_; }
  BootOption* FindBootOption(uint16_t number) { return boot_list_.Find(number); }
  BootOption* FindDriverOption(uint16_t number) { return driver_list_.Find(number); }

  // For a legacy option the name of the device that it boots first.
  Text GetBootOptionName(const BootOption& option) const;

  // These take the option out of its list and of the working order, and tell the user. A save deletes its variable, and
  // a discard brings it back. Legacy options cannot be deleted.
  EFI_STATUS DeleteBootOption(uint16_t number) { return DeleteOption(boot_list_, number); }
  EFI_STATUS DeleteDriverOption(uint16_t number) { return DeleteOption(driver_list_, number); }
  EFI_STATUS CommitDeletedOptions(OptionKind kind);
  void RestoreDeletedOptions();

  // Adds the port and the model of its disk to the name of each short-form option. Only the first call does.
  void MarkAbsentBootDevices();

 private:
  void LoadFirstBootOption();
  // False when an option could not be read.
  bool LoadAllOptions();
  void NormalizeBootOrder();
  void NormalizeDriverOrder();
  void PublishCounts(OptionKind kind);
  EFI_STATUS DeleteOption(OptionList& list, uint16_t number);
  EFI_STATUS CacheCounts(OptionKind kind);

  BootManager& boot_;
  OptionList boot_list_{OptionKind::kBoot};
  OptionList driver_list_{OptionKind::kDriver};
  bool complete_ = false;
  bool disks_named_ = false;
};

}  // namespace vantrel::boot
