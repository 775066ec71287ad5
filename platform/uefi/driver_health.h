#pragma once

#include "platform/uefi/hii.h"

enum class EFI_DRIVER_HEALTH_STATUS : uint32_t {
  kHealthy,
  kRepairRequired,
  kConfigurationRequired,
  kFailed,
  kReconnectRequired,
  kRebootRequired,
};

// A list of these ends with a null handle.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  EFI_HII_HANDLE HiiHandle;
  EFI_STRING_ID StringId;
  uint64_t MessageCode;
};
static_assert(sizeof(EFI_DRIVER_HEALTH_HII_MESSAGE) == 24);

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("2A534210-9280-41D8-AE79-CADA01A2B127");
  using Self = EFI_DRIVER_HEALTH_PROTOCOL;

  // Without a controller, of all that the driver manages. The last two may be null; the caller frees the messages.
  EFI_STATUS(EFIAPI* GetHealthStatus)
  (Self* self, EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* status,
   EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* form);
  EFI_STATUS(EFIAPI* Repair)(Self* self, EFI_HANDLE controller, EFI_HANDLE child, void* progress_notify);
};
static_assert(sizeof(EFI_DRIVER_HEALTH_PROTOCOL) == 16);
