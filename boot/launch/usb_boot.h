#pragma once

#include "platform/device_path.h"

namespace vantrel::boot {

// For a path that describes a USB device by its class or its serial number: the first file system on such a device
// whose default boot file loads. Null when there is none, and for any other path.
EFI_HANDLE LoadUsbClassBootOption(EFI_HANDLE parent, const DevicePath& path);

}  // namespace vantrel::boot
