#include "boot/menu/boot_menu.h"

#include "boot/boot.h"
#include "boot/options/option_variables.h"
#include "boot/passwords/password_record.h"
#include "platform/result.h"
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
  IgnoreStatus(kBootNowCount.WriteAs(GetBootEntryCount(boot_)),
               "the count is for the pages, and the menu counts the entries itself");
  const EFI_STATUS status = engine.values.BuildVariableCache(&engine.values.manufacturing_defaults());
  boot_.text_ui.screen.Resize(textui::ScreenBuffer::kLargest);

  names_.clear();
  for (const BootEntry& entry : ListBootEntries(boot_, kOrder)) names_.push_back(entry.name());
  return status;
}

void BootMenu::BootBootMenuSelection() {
  if (boot_.engine.state.enter_setup) return;
  IgnoreStatus(boot_.launcher.LaunchBootEntry(selection_, kOrder),
               "an entry that does not start falls through to the others");
  for (size_t row = 0; row < names_.size(); ++row) {
    if (row == selection_ || IsBootEntryDisabled(boot_, row, kOrder, JudgedBy::kAttributes)) continue;
    IgnoreStatus(boot_.launcher.LaunchBootEntry(row, kOrder), "an entry that does not start falls through to the next");
  }
}

void BootMenu::MarkBbsPopupCalled() {
  IgnoreStatus(kBbsPopupCalled.WriteAs(kPopupMark), "the mark only tells the pages that the menu was shown");
  BootBootMenuSelection();
}

}  // namespace vantrel::boot
