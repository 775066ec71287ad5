#pragma once

#include <functional>

#include "engine/setup_ui.h"

namespace vantrel::boot {
struct BootManager;
}

namespace vantrel::app {

class Session;

// The root of this layer, and the engine's way to the screen. It lasts as long as the driver; a Session, one run.
class GraphicalSetup final : public engine::SetupUi {
 public:
  explicit GraphicalSetup(boot::BootManager& boot) : boot_(boot) {}

  void SetFlashTool(std::function<void(Session&)> open) { open_flash_tool_ = std::move(open); }
  // Null outside a run.
  Session* session() const { return session_; }

  EFI_STATUS RunGraphicalSetup() override;
  void PrepareSetupEntry() override;
  EFI_STATUS ProcessBrowserActionRequest(size_t request) override;
  // Whatever the driver drew is painted over at the next pass.
  void NoteDriverCalled() override;
  // After a form changed a setting: a fan's new setting reaches the chip at once, as on the fan page.
  void FollowFanSettings();

  EFI_STATUS ShowTextInputDialog(EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID message, char16_t* text,
                                 size_t size) override;
  uint8_t GetTextEntryState() override;
  bool RunUserProfilePage(void* callback) override;

  engine::PageIndex CurrentFormPage() override;
  engine::PageIndex AddedFormSetParentPage() override;
  void ShowFormPage(engine::PageIndex page) override;
  // Rows are made from the engine's tables whenever a form is shown, so these have nothing to keep in step.
  void BuildFormPage(engine::PageIndex page) override {}
  void DetachFormPage(const engine::Page& page) override {}
  void BindDynamicPageControls() override {}

 private:
  EFI_STATUS RunOnScreen();
  void RunSession(Session& session);

  boot::BootManager& boot_;
  std::function<void(Session&)> open_flash_tool_ = [](Session&) {};
  Session* session_ = nullptr;
  bool entry_prepared_ = false;
};

// Loads setup if need be, and shows its pages. False, after saying so, when it cannot be loaded.
bool EnterSetupGui(Session& session);

}  // namespace vantrel::app
