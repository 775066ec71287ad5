// A picture that another driver wants shown, and what it does once the picture is up.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_FLOW_IMAGE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("8FE545E5-DCA9-4D52-BFCD-8F13E717015F");

  EFI_STATUS(EFIAPI* Run)();
  // A BMP file, which stays the other driver's.
  EFI_STATUS(EFIAPI* GetImage)(size_t* x, size_t* y, const uint8_t** image);
};
static_assert(sizeof(BOOT_FLOW_IMAGE_PROTOCOL) == 16);
