// The counts by which the boot forms know how many rows to show. Each holds a uint16_t.
#pragma once

#include "platform/variable.h"

namespace vantrel::boot {

inline constexpr Variable kBootOptionCount{u"BootManager", MakeGuid("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"), kVolatile};
inline constexpr Variable kDriverOptionCount{u"DriverManager", MakeGuid("C0B4FB05-15E5-4588-9FE9-B3D39C067715"),
                                             kVolatile};
// The option that boots once, at the next start, before the order.
inline constexpr Variable kBootNext{u"BootNext", EFI_GLOBAL_VARIABLE};
// The number of boot entries.
inline constexpr Variable kBootNowCount{u"BootNowCount", MakeGuid("052E6EB0-F240-42C5-8309-45874545C6B4"), kVolatile};

}  // namespace vantrel::boot
