/*
 * Carries out the exit form's items. RunExitAction opens the save page and the flash tool
 * directly, and looks up every other action in a table that pairs it with a question and a
 * function to run once the user agrees. Actions that replace the working copy in bulk end in
 * ShowReplacedValues, and those that store the settings go through SaveEverything. The engine's
 * state carries the outcome in reset_needed and saved_since_entry, so an action sets these before
 * it calls Leave.
 */
#include "app/exits/exit_actions.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_box.h"
#include "app/exits/flash_tool_hook.h"
#include "app/exits/save_page.h"
#include "app/fans/fan_control.h"
#include "app/front/front_page.h"
#include "engine/defaults/setup_actions.h"
#include "engine/defaults/user_defaults.h"
#include "engine/engine.h"

namespace vantrel::app {
namespace {

void ShowError(Session& session, EFI_STRING_ID message) { ShowMessageBox(session, strings::kErrorTitle, message); }

// The pages are refreshed whatever the status, so after a failed discard they still show what the
// working copy now holds.
void LoadPreviousValues(Session& session) {
  const EFI_STATUS status = DiscardChanges(session.engine(), false);
  ShowReplacedValues(session);
  if (EFI_ERROR(status)) ShowError(session, strings::kLoadValuesFailed);
}

// A refused or failed save keeps the user in setup, with nothing said here because the save has
// reported its own failure.
void SaveAndExit(Session& session) {
  if (SaveEverything(session)) session.Leave();
}

void SaveAndReset(Session& session) {
  if (!SaveEverything(session)) return;
  session.engine().state.reset_needed = true;
  session.Leave();
}

// reset_needed is left as it stands, so a reset that an earlier save made necessary stays pending.
void DiscardAndExit(Session& session) {
  LoadPreviousValues(session);
  session.engine().state.saved_since_entry = false;
  session.Leave();
}

// Unlike DiscardAndExit, this does not reload the old values: the edits were not written, and no
// page is shown again.
void ResetWithoutSaving(Session& session) {
  session.engine().state.reset_needed = true;
  session.engine().state.saved_since_entry = false;
  session.Leave();
}

void SaveValues(Session& session) {
  if (SaveEverything(session)) session.RefreshCurrentPage();
}

void LoadOptimizedDefaults(Session& session) {
  engine::Engine& engine = session.engine();
  engine.hooks.RunHook(engine::HOOK_LOAD_DEFAULTS, {}, engine.values.standard_defaults(), false);
  ShowReplacedValues(session);
}

void SaveAsUserDefaults(Session& session) {
  if (EFI_ERROR(SaveUserDefaults(session.engine()))) return ShowError(session, strings::kSaveFailed);
  session.engine().values.KeepLanguage();
}

void RestoreUserDefaults(Session& session) {
  const EFI_STATUS status = LoadUserDefaults(session.engine());
  // Without stored defaults nothing was replaced, so the pages keep their edits. Any other failure
  // may come halfway, so the pages are refreshed before the error is shown.
  if (status == EFI_NOT_FOUND) return ShowError(session, strings::kNoUserDefaults);
  ShowReplacedValues(session);
  if (EFI_ERROR(status)) ShowError(session, strings::kLoadValuesFailed);
}

struct ConfirmedAction {
  ExitAction action;
  engine::Confirmation question;
  void (*run)(Session& session);
};

// An action without a row here does nothing unless RunExitAction handles it before the lookup.
constexpr ConfirmedAction kConfirmedActions[] = {
    {ExitAction::kSaveAndExit, engine::kConfirmSaveAndExit, SaveAndExit},
    {ExitAction::kDiscardAndExit, engine::kConfirmExit, DiscardAndExit},
    {ExitAction::kResetWithoutSaving, engine::kConfirmReset, ResetWithoutSaving},
    {ExitAction::kSaveValues, engine::kConfirmSave, SaveValues},
    {ExitAction::kLoadPreviousValues, engine::kConfirmPreviousValues, LoadPreviousValues},
    {ExitAction::kLoadOptimizedDefaults, engine::kConfirmOptimizedDefaults, LoadOptimizedDefaults},
    {ExitAction::kSaveUserDefaults, engine::kConfirmSaveUserDefaults, SaveAsUserDefaults},
    {ExitAction::kRestoreUserDefaults,
     {strings::kRestoreUserDefaultsTitle, strings::kRestoreUserDefaultsQuestion},
     RestoreUserDefaults},
};

}  // namespace

// The order matters: each page drops its own edits first, or the refresh would draw the current
// page with stale ones.
void ShowReplacedValues(Session& session) {
  session.Get<FanControl>().FollowFanSettings();
  for (Page* page : session.pages()) page->OnValuesReplaced();
  session.RefreshCurrentPage();
}

void RunExitAction(Session& session, ExitAction action) {
  if (action == ExitAction::kSavePage) return OpenSavePage(session);
  if (action == ExitAction::kQikFlash) return session.Get<FlashToolHook>().open();
  const auto* row = std::ranges::find(kConfirmedActions, action, &ConfirmedAction::action);
  if (row == std::end(kConfirmedActions)) return;
  // The dialog answers after this function has returned. Keeping `row` is fine because it points
  // into a table with static storage.
  ShowConfirmDialog(session, row->question, [&session, row] { row->run(session); });
}

// Asks the same question as kDiscardAndExit, but ends on the front page instead of calling Leave.
void AskToLeaveSetup(Session& session) {
  ShowConfirmDialog(session, engine::kConfirmExit, [&session] {
    LoadPreviousValues(session);
    session.runtime().mouse_pointer().HideMouseWindow();
    session.engine().state.saved_since_entry = false;
    ShowFrontPage(session);
  });
}

// With a reset pending the result is false even if the user then agrees, since the answer comes
// later and leads to SaveAndReset, not to the caller's program.
bool MayBootNow(Session& session) {
  const engine::State& state = session.engine().state;
  if (!state.reset_needed) return !state.stay_in_setup;
  ShowConfirmDialog(session, engine::kConfirmSaveAndReset, [&session] { SaveAndReset(session); });
  return false;
}

bool SaveEverything(Session& session) {
  engine::Engine& engine = session.engine();
  // The engine shows its refusals itself. Asking first keeps the pages from writing their share.
  if (engine.conditions.CheckNoSubmit()) return false;

  FirstFailure failure;
  // A page that fails does not stop the loop: the other pages and the settings are still written,
  // and the collected status decides the result.
  for (Page* page : session.pages()) failure.Add(page->OnSave());
  const EFI_STATUS status = SaveAllSetupValues(engine);
  // An aborted save returns without the error box and without setting saved_since_entry.
  if (status == EFI_ABORTED) return false;
  failure.Add(status);
  // Even a save that failed may have stored a setting that needs a reset.
  engine.state.saved_since_entry = true;
  if (EFI_ERROR(failure.status())) ShowError(session, strings::kSaveFailed);
  return !EFI_ERROR(failure.status());
}

}  // namespace vantrel::app
