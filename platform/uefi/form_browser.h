#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/hii_config_access.h"

struct EFI_SCREEN_DESCRIPTOR {
  size_t LeftColumn;
  size_t RightColumn;
  size_t TopRow;
  size_t BottomRow;
};
static_assert(sizeof(EFI_SCREEN_DESCRIPTOR) == 32);

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("b9d4c360-bcfb-4f9b-9298-53c136982258");

  EFI_STATUS(EFIAPI* SendForm)
  (EFI_FORM_BROWSER2_PROTOCOL* self, const EFI_HII_HANDLE* handles, size_t handle_count, const EFI_GUID* form_set,
   EFI_FORM_ID form, const EFI_SCREEN_DESCRIPTOR* screen, BrowserActionRequest* request);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (EFI_FORM_BROWSER2_PROTOCOL* self, size_t* results_size, char16_t* results, bool retrieve,
   const EFI_GUID* variable_guid, const char16_t* variable_name);
};
static_assert(sizeof(EFI_FORM_BROWSER2_PROTOCOL) == 16);
