#pragma once

#include <array>

#include "platform/uefi/base.h"

namespace vantrel::boot {

// The copies of the ACPI and SMBIOS entry points below 1 MiB, for UEFI systems that still search for them there.
class LegacyTables {
 public:
  EFI_STATUS CopyTablesToLegacyRegion();
  // The compatibility module has an RSDP of its own, and a legacy system must not find ours first.
  void ClearLegacyRsdpCopy();

 private:
  void SetLegacyRegionWritable(bool writable);

  EFI_PHYSICAL_ADDRESS rsdp_copy_ = 0;
  std::array<uint64_t, 4> saved_memory_types_{};
};

}  // namespace vantrel::boot
