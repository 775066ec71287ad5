#pragma once

#include "platform/uefi/base.h"

// In ASCII: "2.20.1271.2021".
struct FIRMWARE_VERSION_RECORD {
  static constexpr size_t kId = 18;

  char Major[1];
  char Dot1;
  char Minor[2];
  char Dot2;
  char Build[4];
  char Dot3;
  char Year[4];
};
static_assert(sizeof(FIRMWARE_VERSION_RECORD) == 14);

struct FIRMWARE_VERSION_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("17843A87-5EC9-4AD4-BE5E-E9EEEA706525");

  // The record stays the board's.
  EFI_STATUS(EFIAPI* GetRecord)(size_t id, const void** record, size_t* size);
};
static_assert(sizeof(FIRMWARE_VERSION_PROTOCOL) == 8);
