#include "boot/menu/boot_menu.h"

#include "boot/boot.h"
#include "boot/options/option_variables.h"
#include "boot/passwords/password_record.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

constexpr Variable kBbsPopupCalled{u"BbsPopupCalled", MakeGuid("B540A530-6978-4DA7-91CB-7207D764D262"), kVolatile};
constexpr uint32_t kPopupMark = 0x55AA55AA;

}  // namespace

EFI_STATUS BootMenu::RequestBootMenu() {
  engine::State& state = boot_.engine.state;
  const auto passwords = GetInstalledPasswords(boot_.engine);
  if (passwords.user && (!passwords.admin || state.access_level == engine::AccessLevel::kUser)) {
    return EFI_SUCCESS;
  }
  state.post.Status = engine::PostStatus::kBootMenuRequested;
  state.enter_setup = true;
  return EFI_SUCCESS;
}

EFI_STATUS BootMenu::InitBootMenu() {
  engine::Engine& engine = boot_.engine;
  // It renames options, so it comes before the names are taken.
  if (engine.ui) engine.ui->PrepareSetupEntry();
  kBootNowCount.WriteAs(GetBootEntryCount(boot_));
  const EFI_STATUS status = engine.values.BuildVariableCache(&engine.values.manufacturing_defaults());
  boot_.text_ui.screen.Resize(textui::ScreenBuffer::kLargest);

  names_.clear();
  for (const BootEntry& entry : ListBootEntries(boot_, kOrder)) names_.push_back(entry.name());
  return status;
}

void BootMenu::BootBootMenuSelection() {
  if (boot_.engine.state.enter_setup) return;
  boot_.launcher.LaunchBootEntry(selection_, kOrder);
  for (size_t row = 0; row < names_.size(); ++row) {
    if (row == selection_ || IsBootEntryDisabled(boot_, row, kOrder, JudgedBy::kAttributes)) continue;
    boot_.launcher.LaunchBootEntry(row, kOrder);
  }
}

void BootMenu::MarkBbsPopupCalled() {
  kBbsPopupCalled.WriteAs(kPopupMark);
  BootBootMenuSelection();
}

}  // namespace vantrel::boot
