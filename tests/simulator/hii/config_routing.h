#pragma once

#include <cstdint>

#include "platform/uefi/hii_config_routing.h"
#include "tests/simulator/hii/database.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// Configuration routing. A string goes to the config-access protocol of the driver whose device path its header names,
// unless that driver's forms declare the store as an EFI variable, which is then read or written directly.
class HiiConfigRouting : public Interface<EFI_HII_CONFIG_ROUTING_PROTOCOL, HiiConfigRouting> {
 public:
  explicit HiiConfigRouting(const HiiDatabase& database);

 private:
  EFI_STATUS OnExtract(const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS OnExport(char16_t** results);
  EFI_STATUS OnRoute(const char16_t* configuration, const char16_t** progress);
  EFI_STATUS OnBlockToConfig(const char16_t* request, const uint8_t* block, size_t block_size, char16_t** configuration,
                             const char16_t** progress);
  EFI_STATUS OnConfigToBlock(const char16_t* configuration, uint8_t* block, size_t* block_size,
                             const char16_t** progress);

  const HiiDatabase& database_;
};

}  // namespace vantrel::sim
