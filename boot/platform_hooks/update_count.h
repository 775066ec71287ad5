#pragma once

#include "platform/variable.h"

namespace vantrel::boot {

// How often setup has saved, as a uint32_t.
inline constexpr Variable kUpdateCount{u"SetUpdateCountVar", MakeGuid("81C76078-BFDE-4368-9790-570914C01A65")};

inline EFI_STATUS IncrementUpdateCount() {
  return kUpdateCount.WriteAs<uint32_t>(kUpdateCount.ReadAs<uint32_t>().value_or(0) + 1);
}

}  // namespace vantrel::boot
