// What the setup driver offers other drivers beside its POST services.
#pragma once

#include "platform/uefi/base.h"

struct POST_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("42544F90-B0C2-42F2-884D-2769AE6599C5");

  // Polls the hot keys once. EFI_NOT_READY while none has asked for anything.
  EFI_STATUS(EFIAPI* PostKeyStatus)(uint8_t* enter_setup, uint32_t* request);
  EFI_STATUS(EFIAPI* StopPostTimer)();
  EFI_STATUS(EFIAPI* FreezeHddSecurity)();
};
static_assert(sizeof(POST_CONTROL_PROTOCOL) == 24);

// For a driver that draws over the logo.
struct BOOT_GRAPHICS_INVALIDATE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("73905351-EB4D-4637-A83B-D1BF6C1C48EB");

  EFI_STATUS(EFIAPI* InvalidateBootGraphics)();
};
static_assert(sizeof(BOOT_GRAPHICS_INVALIDATE_PROTOCOL) == 8);
