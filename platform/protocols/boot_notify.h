// What a board can be told of POST and of booting.
#pragma once

#include "platform/uefi/base.h"

struct POST_KEY_POLL_NOTIFY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("C7D5F90C-142D-4378-9CEA-50999C883913");

  void* Reserved;
  // Also at TPL_CALLBACK. The argument is 0.
  EFI_STATUS(EFIAPI* KeysPolled)(POST_KEY_POLL_NOTIFY_PROTOCOL* self, size_t argument);
};
static_assert(sizeof(POST_KEY_POLL_NOTIFY_PROTOCOL) == 16);

struct UEFI_BOOT_NOTIFY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("A33319B5-8EE1-45E0-8C9F-809F5B0902CC");

  void(EFIAPI* BeforeBoot)();
  void(EFIAPI* AfterBoot)();
};
static_assert(sizeof(UEFI_BOOT_NOTIFY_PROTOCOL) == 16);
