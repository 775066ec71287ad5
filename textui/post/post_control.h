#pragma once

#include "platform/protocol.h"
#include "platform/protocols/boot_password_policy.h"
#include "platform/protocols/post_control.h"

namespace vantrel::textui {

struct TextUi;

// The two small protocols by which other drivers steer POST.
class PostControl {
 public:
  explicit PostControl(TextUi& ui);

  // An entry of HOOK_DRIVER_ENTRY. It also looks for the board's password policy, and returns whether there is one.
  EFI_STATUS InstallPostControlProtocol();
  EFI_STATUS InstallBootGraphicsProtocol(EFI_HANDLE driver_handle);

  // Null when the board had none at the driver's entry.
  const BOOT_PASSWORD_POLICY_PROTOCOL* password_policy() const { return password_policy_; }

 private:
  static EFI_STATUS EFIAPI PostKeyStatus(uint8_t* enter_setup, uint32_t* request);
  static EFI_STATUS EFIAPI StopPostTimer();
  static EFI_STATUS EFIAPI FreezeHddSecurity();
  static EFI_STATUS EFIAPI InvalidateBootGraphics();

  // The slots have no `self`.
  static inline TextUi* ui_ = nullptr;

  POST_CONTROL_PROTOCOL control_ = {PostKeyStatus, StopPostTimer, FreezeHddSecurity};
  BOOT_GRAPHICS_INVALIDATE_PROTOCOL boot_graphics_ = {InvalidateBootGraphics};
  const BOOT_PASSWORD_POLICY_PROTOCOL* password_policy_ = nullptr;
  InstalledProtocol installed_control_;
  InstalledProtocol installed_boot_graphics_;
};

}  // namespace vantrel::textui
