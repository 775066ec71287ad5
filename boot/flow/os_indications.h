#pragma once

#include "platform/uefi/status.h"

namespace vantrel::boot {

// Tells the operating system that it may ask for setup, and turns such a request into the boot flow that opens it.
EFI_STATUS UpdateOsIndications();

}  // namespace vantrel::boot
