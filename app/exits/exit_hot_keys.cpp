/*
 * Checks the navigator's current mode for each key, then uses the same actions and dialogs as the
 * exit form, so a key asks the same question as its item.
 */
#include "app/exits/exit_hot_keys.h"

#include "app/core/session.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/easy/easy_page.h"
#include "app/exits/exit_actions.h"

namespace vantrel::app {

void SaveHotKey(Session& session) {
  // The list of changes is to show an order dragged on the easy page as well.
  if (EasyPage* easy = session.Find<EasyPage>()) easy->CommitBootPriority();
  // The mode is checked after the commit, so a dragged order is committed even where the save page
  // stays closed.
  if (session.navigator().CurrentMode() != SetupMode::kNone) RunExitAction(session, ExitAction::kSavePage);
}

void LoadPreviousValuesHotKey(Session& session) {
  if (session.navigator().CurrentMode() != SetupMode::kAdvanced) return;
  RunExitAction(session, ExitAction::kLoadPreviousValues);
}

void LoadOptimizedDefaultsHotKey(Session& session) {
  if (session.navigator().CurrentMode() != SetupMode::kNone) RunExitAction(session, ExitAction::kLoadOptimizedDefaults);
}

void HelpHotKey(Session& session) {
  if (session.navigator().CurrentMode() != SetupMode::kAdvanced) return;
  ShowConfirmDialog(session, {strings::kKeyHelpTitle, strings::kKeyHelp});
}

}  // namespace vantrel::app
