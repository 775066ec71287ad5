#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/device_path.h"

// The texts are pool buffers, or null.
struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("8b843e20-8132-4852-90cc-551a4e4a7f1c");

  char16_t*(EFIAPI* ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL* node, bool display_only,
                                             bool allow_shortcuts);
  char16_t*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL* path, bool display_only,
                                             bool allow_shortcuts);
};
static_assert(sizeof(EFI_DEVICE_PATH_TO_TEXT_PROTOCOL) == 16);
