#pragma once

#include "platform/uefi/base.h"

namespace vantrel::boot {

// When the board's fallback policy says so, starts the operating system's boot manager from each fixed disk that has
// one, ahead of the image that was chosen.
void StartFixedDiskBootManager(EFI_HANDLE driver_image);

}  // namespace vantrel::boot
