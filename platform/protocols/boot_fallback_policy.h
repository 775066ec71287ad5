// Whether the boot manager on a fixed disk is to run ahead of any other UEFI boot.
#pragma once

#include "platform/uefi/base.h"

struct BOOT_FALLBACK_POLICY {
  static constexpr uint8_t kEnabled = 1;

  uint8_t Enabled;
  uint8_t Reserved;
  // The operating system's folder under \EFI.
  char16_t Folder[100];
};
static_assert(sizeof(BOOT_FALLBACK_POLICY) == 202 && offsetof(BOOT_FALLBACK_POLICY, Folder) == 2);

struct BOOT_FALLBACK_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("473A2909-ED0E-4A61-8792-DC3383C8C01A");

  void* Reserved;
  void(EFIAPI* SetupEntered)();
  bool(EFIAPI* IsFallbackDue)();
  void(EFIAPI* GetPolicy)(BOOT_FALLBACK_POLICY* policy);
};
static_assert(sizeof(BOOT_FALLBACK_POLICY_PROTOCOL) == 32);
