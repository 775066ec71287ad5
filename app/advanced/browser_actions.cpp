/*
 * Turns the number that a driver's callback answered with into an exit action for the whole setup,
 * or into saving or discarding the values of the form on the screen.
 */
#include "app/advanced/browser_actions.h"

#include "app/advanced/advanced_page.h"
#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/exits/exit_actions.h"
#include "engine/engine.h"
#include "engine/questions/page_values.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

// The order is fixed by the UEFI browser action requests, which count from 0 for none.
enum class Request : size_t { kReset = 1, kSubmit, kExit, kSubmitAndLeave, kDiscardAndLeave, kApply, kDiscard };

bool Submit(Session& session, engine::PageIndex page) {
  if (!EFI_ERROR(engine::SubmitPageValues(session.engine(), page))) return true;
  ShowMessageBox(session, strings::kErrorTitle, strings::kSubmitPageFailed);
  return false;
}

void Discard(engine::Engine& engine, engine::PageIndex page) {
  // Set first, so that it holds while the values are discarded.
  engine.callback_state.value_set_by_browser = true;
  IgnoreStatus(engine::DiscardPageValues(engine, page), "values that cannot be read again keep what the page shows");
}

}  // namespace

void RunBrowserAction(Session& session, size_t request) {
  auto& advanced = session.Get<AdvancedPage>();
  const engine::PageIndex page = advanced.CurrentFormPage();
  // Numbers without a case, 0 among them, have no effect.
  switch (static_cast<Request>(request)) {
    case Request::kReset: return RunExitAction(session, ExitAction::kResetWithoutSaving);
    case Request::kSubmit: return RunExitAction(session, ExitAction::kSaveAndExit);
    case Request::kExit: return RunExitAction(session, ExitAction::kDiscardAndExit);
    case Request::kSubmitAndLeave:
      // After a failed submit the form stays open, with its values still there to correct.
      if (Submit(session, page)) advanced.LeaveCurrentForm();
      return;
    case Request::kDiscardAndLeave: Discard(session.engine(), page); return advanced.LeaveCurrentForm();
    case Request::kApply: Submit(session, page); return;
    case Request::kDiscard: return Discard(session.engine(), page);
  }
}

}  // namespace vantrel::app
