// Whether the board wants the user password at every start.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_PASSWORD_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("0302CB4F-AF05-4A16-99A9-31ADCF870890");

  // 0 asks for the check.
  uint8_t SkipCheck;
  uint8_t Reserved[68];
  // 1 asks for it even so.
  uint8_t ForceCheck;
};
static_assert(offsetof(BOOT_PASSWORD_POLICY_PROTOCOL, ForceCheck) == 69);
