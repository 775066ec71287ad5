#pragma once

#include <span>

#include "platform/result.h"
#include "platform/uefi/legacy_bios.h"

namespace vantrel::boot {

// The legacy BIOS's own tables, not copies.
struct BbsInfo {
  // Null for an index beyond the table; indices come from NVRAM.
  BBS_TABLE* Find(size_t index) const { return index < devices.size() ? &devices[index] : nullptr; }

  std::span<BBS_TABLE> devices;
  std::span<const HDD_INFO> channels;
};

// EFI_NOT_FOUND on a platform without a legacy BIOS.
Result<BbsInfo> GetBbsInfo();

}  // namespace vantrel::boot
