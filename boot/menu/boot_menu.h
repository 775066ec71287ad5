#pragma once

#include <vector>

#include "boot/options/boot_entries.h"
#include "platform/text.h"
#include "platform/uefi/status.h"

namespace vantrel::boot {

struct BootManager;

// What stands behind the boot menu that the graphical setup shows.
class BootMenu {
 public:
  // Its rows: the entries as the boot order has them, the options that it lacks after them, so that the first enabled
  // row is what would boot without a choice, and setup's Boot tab agrees.
  static constexpr EntryOrder kOrder = EntryOrder::kSetup;

  explicit BootMenu(BootManager& boot) : boot_(boot) {}

  // Has setup open as the boot menu, unless the passwords keep this user from choosing what boots.
  EFI_STATUS RequestBootMenu();

  // The rows are there even when it fails.
  EFI_STATUS InitBootMenu();
  const std::vector<Text>& names() const { return names_; }
  uint16_t count() const { return static_cast<uint16_t>(names_.size()); }

  uint16_t selection() const { return selection_; }
  void set_selection(uint16_t row) { selection_ = row; }

  // Boots the selection, and then every other enabled row. Nothing while setup is asked for.
  void BootBootMenuSelection();
  // The entry of HOOK_BOOT_MENU_SELECTION: the same, but other drivers can see that the menu was used.
  void MarkBbsPopupCalled();

 private:
  BootManager& boot_;
  std::vector<Text> names_;
  uint16_t selection_ = 0;
};

}  // namespace vantrel::boot
