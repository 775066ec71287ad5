#pragma once

#include "platform/uefi/base.h"

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("D432A67F-14DC-484B-B3BB-3F0291849327");
  using Self = EFI_DISK_INFO_PROTOCOL;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(Self* self, void* data, uint32_t* size);
  EFI_STATUS(EFIAPI* Identify)(Self* self, void* data, uint32_t* size);
  EFI_STATUS(EFIAPI* SenseData)(Self* self, void* data, uint32_t* size, uint8_t* count);
  EFI_STATUS(EFIAPI* WhichIde)(Self* self, uint32_t* channel, uint32_t* device);
};
static_assert(sizeof(EFI_DISK_INFO_PROTOCOL) == 48);
