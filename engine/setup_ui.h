#pragma once

#include "engine/data/page.h"
#include "platform/text.h"

namespace vantrel::engine {

// What the engine asks of the graphical setup.
class SetupUi {
 public:
  virtual ~SetupUi() = default;

  // Does not return when the user saves or asks for a reset.
  virtual EFI_STATUS RunGraphicalSetup() = 0;
  // Once in a start: tells other drivers that setup is entered, and runs HOOK_ENTER_SETUP.
  virtual void PrepareSetupEntry() = 0;

  // Carries out the EFI_BROWSER_ACTION_REQUEST that a driver's callback answered with.
  virtual EFI_STATUS ProcessBrowserActionRequest(size_t request) = 0;
  // A driver's callback has run. It may have drawn on the screen, as drivers do that ask or warn through the console.
  virtual void NoteDriverCalled() = 0;

  // Edits `text` in place. A null handle stands for the driver's own strings.
  virtual EFI_STATUS ShowTextInputDialog(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message,
                                         char16_t* text, size_t size) = 0;
  // Not 0 while an edit control commits its text.
  virtual uint8_t GetTextEntryState() = 0;
  // Shows the user-profile page until it is closed; false, with nothing shown, when there is no USB drive.
  virtual bool RunUserProfilePage(void* callback) = 0;

  // The form on the screen, or kNoPage.
  virtual PageIndex CurrentFormPage() = 0;
  // The page that lists the form sets which the setup data does not know.
  virtual PageIndex AddedFormSetParentPage() = 0;
  virtual void BuildFormPage(PageIndex page) = 0;
  virtual void ShowFormPage(PageIndex page) = 0;
  // The page is about to be removed: what was built for it must not be used again.
  virtual void DetachFormPage(const Page& page) = 0;
  // Pages have come or gone.
  virtual void BindDynamicPageControls() = 0;
};

}  // namespace vantrel::engine
