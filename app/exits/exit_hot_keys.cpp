#include "app/exits/exit_hot_keys.h"

#include "app/core/session.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/exits/exit_actions.h"

namespace vantrel::app {

void SaveHotKey(Session& session) {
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
