#pragma once

#include "platform/uefi/base.h"

// The registers in which the board describes itself.
struct BOARD_REGISTER_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3C8F1D62-B749-4E05-A6D1-58E2C07B93F4");
  using Self = BOARD_REGISTER_PROTOCOL;

  void* Reserved0;
  EFI_STATUS(EFIAPI* Read)(Self* self, uint16_t index, uint8_t* value);
  void* Reserved2[2];
  // Fails when the controller behind the registers does not answer.
  EFI_STATUS(EFIAPI* Probe)(Self* self, uint64_t* value);
};
static_assert(sizeof(BOARD_REGISTER_PROTOCOL) == 5 * 8);
