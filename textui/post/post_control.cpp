#include "textui/post/post_control.h"

#include "platform/result.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

PostControl::PostControl(TextUi& ui) { ui_ = &ui; }

EFI_STATUS PostControl::InstallPostControlProtocol() {
  const EFI_STATUS installed = installed_control_.Install(nullptr, &control_);
  password_policy_ = LocateProtocol<BOOT_PASSWORD_POLICY_PROTOCOL>();
  RETURN_IF_ERROR(installed);
  return password_policy_ ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS PostControl::InstallBootGraphicsProtocol(EFI_HANDLE driver_handle) {
  return installed_boot_graphics_.Install(driver_handle, &boot_graphics_);
}

EFI_STATUS PostControl::PostKeyStatus(uint8_t* enter_setup, uint32_t* request) {
  if (!enter_setup || !request) return EFI_INVALID_PARAMETER;
  ui_->keys.HookPollPostKeys();
  *enter_setup = ui_->engine.state.enter_setup ? 1 : 0;
  *request = static_cast<uint32_t>(ui_->engine.state.post_request);
  return *enter_setup != 0 || *request != 0 ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS PostControl::StopPostTimer() {
  ui_->keys.StopPostTimer();
  return EFI_SUCCESS;
}

EFI_STATUS PostControl::FreezeHddSecurity() {
  if (!ui_->boot.freeze_drives) return EFI_UNSUPPORTED;
  ui_->boot.freeze_drives();
  return EFI_SUCCESS;
}

EFI_STATUS PostControl::InvalidateBootGraphics() {
  ui_->boot_graphics.InvalidateBootGraphicsTable();
  return EFI_SUCCESS;
}

}  // namespace vantrel::textui
