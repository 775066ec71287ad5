#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

// Carries configuration strings to the drivers that own the variable stores. Results are pool buffers; `progress`
// is left at the end of the input, or at the element that failed.
struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("587e72d7-cc50-4f79-8209-ca291fc1a10f");

  EFI_STATUS(EFIAPI* ExtractConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* ExportConfig)(EFI_HII_CONFIG_ROUTING_PROTOCOL* self, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* request, const uint8_t* block, size_t block_size,
   char16_t** configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (EFI_HII_CONFIG_ROUTING_PROTOCOL* self, const char16_t* configuration, uint8_t* block, size_t* block_size,
   const char16_t** progress);
  void* GetAltConfig;
};
static_assert(sizeof(EFI_HII_CONFIG_ROUTING_PROTOCOL) == 48);
