// What the board's TPM driver has found. Setup only copies these bytes into its forms' variable.
#pragma once

#include "platform/uefi/base.h"

struct TPM_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7");

  uint8_t Record[24];
  // One bit for each hash algorithm.
  uint32_t ActivePcrBanks;
};
static_assert(sizeof(TPM_INFO_PROTOCOL) == 28);
