#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/ifr.h"

// Why the browser calls a driver about a question.
enum class BrowserAction : size_t {
  kChanging = 0,
  kChanged = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kSubmitted = 5,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
  kDefaultSafe = 0x1002,
};

// What the driver wants the browser to do next.
enum class BrowserActionRequest : size_t {
  kNone = 0,
  kReset = 1,
  kSubmit = 2,
  kExit = 3,
  kFormSubmitExit = 4,
  kFormDiscardExit = 5,
  kFormApply = 6,
  kFormDiscard = 7,
  kReconnect = 8,
};

// On the handle of a driver that publishes forms.
struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("330d4706-f2a0-4e4f-a369-b66fa8d54385");

  EFI_STATUS(EFIAPI* ExtractConfig)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* Callback)
  (EFI_HII_CONFIG_ACCESS_PROTOCOL* self, BrowserAction action, EFI_QUESTION_ID question, IfrType type,
   EFI_IFR_TYPE_VALUE* value, BrowserActionRequest* request);
};
static_assert(sizeof(EFI_HII_CONFIG_ACCESS_PROTOCOL) == 24);
