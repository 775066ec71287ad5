/*
 * Builds two pages on one list dialog: the pending changes with OK and Cancel, and the stored log
 * with Cancel alone. The changes are collected once, when the page opens, and OK saves, stores
 * those same lines as the log and leaves with a reset pending.
 */
#include "app/exits/save_page.h"

#include "app/core/session.h"
#include "app/dialogs/list_dialog.h"
#include "app/exits/change_log.h"
#include "app/exits/exit_actions.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

// `lines` is the dialog's own copy, so the "no changes" line never reaches the log: SavePageOk
// still gets the empty list, and WriteChangeLog then keeps the older log.
ListDialog& OpenChangeList(Session& session, EFI_STRING_ID title, EFI_STRING_ID message, std::vector<Text> lines) {
  if (lines.empty()) lines.push_back(session.String(strings::kNoChanges));
  return session.navigator().Open<ListDialog>(session, title, message, std::move(lines));
}

void SavePageOk(Session& session, std::span<const Text> changes) {
  if (!SaveEverything(session)) return;
  IgnoreStatus(WriteChangeLog(changes),
               "the settings are safe by now, and a log that finds no room is no reason to hold up the reset");
  session.engine().state.reset_needed = true;
  session.Leave();
}

}  // namespace

void OpenSavePage(Session& session) {
  const std::vector<Text> changes =
      BuildChangeLog(session.engine(), session.snapshot(), session.boot().options.boot_list());
  ListDialog& page = OpenChangeList(session, strings::kSaveAndResetTitle, strings::kSaveAndResetQuestion, changes);
  // The handler holds its own copy of `changes`, as the local one is gone by the time OK is
  // pressed.
  auto& ok = page.AddButton(strings::kOk, [&page, changes] {
    page.Close();
    SavePageOk(page.session(), changes);
  });
  page.AddButton(strings::kCancel, [&page] { page.Close(); });
  page.Focus(&ok.view());
}

void OpenChangeLogPage(Session& session) {
  ListDialog& page = OpenChangeList(session, strings::kChangeLogTitle, strings::kChangeLogMessage, ReadChangeLog());
  page.Focus(&page.AddButton(strings::kCancel, [&page] { page.Close(); }).view());
}

}  // namespace vantrel::app
