#pragma once

#include "platform/uefi/base.h"

// Both versions of the protocol have these slots; the first spells English "eng", the second "en" or "en-US".
struct EFI_COMPONENT_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14");
  static constexpr EFI_GUID kVersion1Guid = MakeGuid("107A772C-D5E1-11D4-9A46-0090273FC14D");
  using Self = EFI_COMPONENT_NAME_PROTOCOL;

  // The names stay the driver's.
  EFI_STATUS(EFIAPI* GetDriverName)(Self* self, const char* language, const char16_t** name);
  EFI_STATUS(EFIAPI* GetControllerName)
  (Self* self, EFI_HANDLE controller, EFI_HANDLE child, const char* language, const char16_t** name);
  const char* SupportedLanguages;
};
static_assert(sizeof(EFI_COMPONENT_NAME_PROTOCOL) == 24);
