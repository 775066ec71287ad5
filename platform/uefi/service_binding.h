#pragma once

#include "platform/uefi/base.h"

// Makes the instances of a network protocol. Its GUID is the kServiceGuid of that protocol.
struct EFI_SERVICE_BINDING_PROTOCOL {
  using Self = EFI_SERVICE_BINDING_PROTOCOL;

  EFI_STATUS(EFIAPI* CreateChild)(Self* self, EFI_HANDLE* child);
  EFI_STATUS(EFIAPI* DestroyChild)(Self* self, EFI_HANDLE child);
};
static_assert(sizeof(EFI_SERVICE_BINDING_PROTOCOL) == 16);
