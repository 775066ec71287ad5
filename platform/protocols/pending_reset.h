// A reset that another driver wants done when the POST screen starts.
#pragma once

#include "platform/uefi/base.h"

struct PENDING_RESET_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6CECD5BB-28B5-479A-9532-699B9A0912DE");

  uint8_t Pending;
  // An EFI_RESET_TYPE.
  uint8_t ResetType;
};
static_assert(sizeof(PENDING_RESET_PROTOCOL) == 2);
