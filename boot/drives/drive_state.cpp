#include "boot/drives/drive_state.h"

#include "platform/board_items.h"

namespace vantrel::boot {

void FillHddSecurityState(HDD_SECURITY_STATE& state, const IDE_SECURITY_DEVICE& drive) {
  using Security = HDD_SECURITY_PROTOCOL;
  Security* security = drive.Interface;
  if (uint16_t status = 0; !EFI_ERROR(security->GetSecurityStatus(security, &status))) {
    state.Supported = (status & Security::kSupported) != 0;
    state.Enabled = (status & Security::kEnabled) != 0;
    state.Locked = (status & Security::kLocked) != 0;
    state.Frozen = (status & Security::kFrozen) != 0;
  }

  uint32_t flags = 0;
  if (EFI_ERROR(security->GetPasswordFlags(security, &flags))) return;
  state.UserPasswordSet = (flags & Security::kUserPasswordSet) != 0;
  state.MasterPasswordSet = (flags & Security::kMasterPasswordSet) != 0;
  state.ShowMaster = state.Locked || drive.UnlockedWithMaster || !state.UserPasswordSet;
  if (const auto items = kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>(); items && items->DriveMasterPassword == 1) {
    state.MasterBoardOption = state.MasterPasswordSet;
  }
}

}  // namespace vantrel::boot
