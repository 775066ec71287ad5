// What the setup forms show of the selected drive.
#pragma once

#include "platform/protocols/hdd_security.h"
#include "platform/variable.h"

namespace vantrel::boot {

// Each but the count is 0 or 1.
struct HDD_SECURITY_STATE {
  uint16_t DeviceCount;
  uint16_t Supported;
  uint16_t Enabled;
  uint16_t Locked;
  uint16_t Frozen;
  uint16_t UserPasswordSet;
  uint16_t MasterPasswordSet;
  uint16_t ShowMaster;
  uint16_t MasterBoardOption;
};
static_assert(sizeof(HDD_SECURITY_STATE) == 18);

struct HDD_SECURITY_VARIABLE {
  HDD_SECURITY_STATE State;
  // Only places for the two questions: the passwords go to the drive.
  char16_t UserPassword[32];
  char16_t MasterPassword[32];
};
static_assert(sizeof(HDD_SECURITY_VARIABLE) == 146);

inline constexpr Variable kHddSecurityState{u"IDESecDev", MakeGuid("3DD0DE67-02D7-4129-914A-9F377CC34B0D"), kVolatile};

// The count, and whatever the drive does not tell, stay as they are.
void FillHddSecurityState(HDD_SECURITY_STATE& state, const IDE_SECURITY_DEVICE& drive);

}  // namespace vantrel::boot
