#pragma once

#include "platform/uefi/base.h"

struct EFI_RNG_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3152BCA5-EADE-433D-862E-C01CDC291F44");

  EFI_STATUS(EFIAPI* GetInfo)(EFI_RNG_PROTOCOL* self, size_t* size, EFI_GUID* algorithms);
  // A null algorithm is the generator's own choice.
  EFI_STATUS(EFIAPI* GetRNG)(EFI_RNG_PROTOCOL* self, const EFI_GUID* algorithm, size_t size, uint8_t* value);
};
static_assert(sizeof(EFI_RNG_PROTOCOL) == 16);
