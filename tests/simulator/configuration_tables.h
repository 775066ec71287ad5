#pragma once

#include <deque>
#include <vector>

#include "platform/uefi/hob.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// The system table's list of configuration tables, and the hand-off blocks that are one of them.
class ConfigurationTables {
 public:
  void PowerOn(EFI_SYSTEM_TABLE& table);

  // A null table removes the entry.
  EFI_STATUS Install(const EFI_GUID* guid, void* table);

  // Both hold until the next power-on.
  void SetBootMode(EFI_BOOT_MODE mode);
  void AddCapsule(Bytes capsule);

 private:
  void PublishHobs();

  EFI_SYSTEM_TABLE* system_table_ = nullptr;
  std::vector<EFI_CONFIGURATION_TABLE> entries_;
  EFI_BOOT_MODE boot_mode_ = BOOT_WITH_FULL_CONFIGURATION;
  std::deque<ByteVector> capsules_;
  ByteVector hobs_;
};

}  // namespace vantrel::sim
