// Further images for the logo screen.
#pragma once

#include "platform/protocols/post_services.h"

struct EFI_OEM_BADGING_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("170E13C0-BF1B-4218-871D-2ABDC6F887BC");

  // Fails after the last instance. The caller frees `*image`.
  EFI_STATUS(EFIAPI* GetImage)
  (EFI_OEM_BADGING_PROTOCOL* self, uint32_t* instance, uint32_t* format, uint8_t** image, size_t* size,
   ImagePlacement* placement, size_t* x, size_t* y);
};
static_assert(sizeof(EFI_OEM_BADGING_PROTOCOL) == 8);
