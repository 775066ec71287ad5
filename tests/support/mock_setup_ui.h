#pragma once

#include <gmock/gmock.h>

#include "engine/setup_ui.h"

namespace vantrel::engine {

// Stands in for the graphical setup in tests of the engine.
class MockSetupUi : public SetupUi {
 public:
  MOCK_METHOD(EFI_STATUS, RunGraphicalSetup, (), (override));
  MOCK_METHOD(void, PrepareSetupEntry, (), (override));
  MOCK_METHOD(EFI_STATUS, ProcessBrowserActionRequest, (size_t), (override));
  MOCK_METHOD(void, NoteDriverCalled, (), (override));
  MOCK_METHOD(EFI_STATUS, ShowTextInputDialog, (EFI_HII_HANDLE, EFI_STRING_ID, EFI_STRING_ID, char16_t*, size_t),
              (override));
  MOCK_METHOD(uint8_t, GetTextEntryState, (), (override));
  MOCK_METHOD(bool, RunUserProfilePage, (void*), (override));
  MOCK_METHOD(PageIndex, CurrentFormPage, (), (override));
  MOCK_METHOD(PageIndex, AddedFormSetParentPage, (), (override));
  MOCK_METHOD(void, BuildFormPage, (PageIndex), (override));
  MOCK_METHOD(void, ShowFormPage, (PageIndex), (override));
  MOCK_METHOD(void, DetachFormPage, (const Page&), (override));
  MOCK_METHOD(void, BindDynamicPageControls, (), (override));
};

}  // namespace vantrel::engine
