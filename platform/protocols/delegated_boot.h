// The board's quick boot, which takes the launch over in the delegated boot flow.
#pragma once

#include "platform/uefi/base.h"

struct DELEGATED_BOOT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("B47C0E92-5D3A-4F18-9C61-E82A7D05F3B4");

  EFI_STATUS(EFIAPI* Boot)();
};
