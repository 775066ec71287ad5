// Saving, discarding, loading defaults and leaving: what the exit form's items and their hot keys do.
#pragma once

#include <cstdint>

namespace vantrel::app {

class Session;

// The values are the codes by which a form's items name them.
enum class ExitAction : uint8_t {
  kSaveAndExit = 1,
  kDiscardAndExit = 2,
  kSaveValues = 3,
  kLoadPreviousValues = 4,
  kLoadOptimizedDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kSavePage = 9,
  kResetWithoutSaving = 10,
  kQikFlash = 0x27,
};

// Opens the action's question or page, and returns at once. A code without an action does nothing.
void RunExitAction(Session& session, ExitAction action);

// Offers to discard the changes and go to the front page.
void AskToLeaveSetup(Session& session);

// For a form's item that starts another program. While a reset is pending it offers to save and reset instead.
bool MayBootNow(Session& session);

// After the working copy was replaced in bulk: the fans follow their settings, and every page forgets its own edits
// and shows the new values.
void ShowReplacedValues(Session& session);

// Writes the pages' own edits and all settings. When that fails the user is told, and the edits stay.
[[nodiscard]] bool SaveEverything(Session& session);

}  // namespace vantrel::app
