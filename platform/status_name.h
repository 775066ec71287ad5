#pragma once

#include "platform/uefi/status.h"

namespace vantrel {

// "Not Found" and so on; null for a status without a name.
const char* StatusName(EFI_STATUS status);

}  // namespace vantrel
