/*
 * Offers the bootable entries and a last row for setup in a popup, then leaves the answer in the
 * engine's state: either the boot menu's selection or the enter_setup flag. The selection hook
 * runs after that, so the answer has to be complete before it.
 */
#include "app/front/post_boot_menu.h"

#include "app/core/session.h"
#include "app/dialogs/popup_menu.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

void ChooseGuiBootOption(Session& session) {
  boot::BootManager& boot = session.boot();
  const auto entries = ListBootEntries(boot, boot::BootMenu::kOrder);
  std::vector<MenuRow> rows;
  // Maps a row back to its place in the full boot order, which skipped entries shift: with entry 1
  // hidden, row 1 stands for entry 2.
  std::vector<uint16_t> shown;
  for (size_t index = 0; index < entries.size(); ++index) {
    if (entries[index].option->hidden()) continue;
    if (IsBootEntryDisabled(boot, index, boot::BootMenu::kOrder, boot::JudgedBy::kAttributes)) continue;
    rows.push_back({entries[index].name()});
    shown.push_back(static_cast<uint16_t>(index));
  }
  rows.push_back({session.String(strings::kBootMenuEnterSetup)});

  const auto row = RunPopupMenu(session, session.String(strings::kBootMenuPrompt),
                                session.String(strings::kBootMenuKeys), std::move(rows));
  if (!row && row.status() == EFI_ABORTED) boot.engine.hooks.RunHook(engine::HOOK_BEFORE_BOOT_LOOP);
  // Without a choice the first row boots, which is never a disabled entry.
  const size_t chosen = row.value_or(0);
  // The setup row follows the entries, so its index equals their count. With no entry to show it
  // is row 0, and the fallback above then leads to setup too.
  if (chosen == shown.size()) {
    boot.engine.state.enter_setup = true;
  } else {
    boot.menu.set_selection(shown[chosen]);
  }
}

}  // namespace

void RunGuiBootMenu(Session& session) {
  engine::Engine& engine = session.engine();
  // Cleared first, so that during the hook the flag is set by the setup row and not left over from
  // before.
  engine.state.enter_setup = false;
  IgnoreStatus(session.boot().menu.InitBootMenu(),
               "the menu lists the entries whether or not the working copy could be built");
  ChooseGuiBootOption(session);
  session.RunOutside([&] { engine.hooks.RunHook(engine::HOOK_BOOT_MENU_SELECTION); });
  engine.state.enter_setup = true;
}

}  // namespace vantrel::app
