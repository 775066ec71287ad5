#pragma once

#include "platform/device_path.h"

namespace vantrel::boot {

// A short form for the user, such as "PCI(1F|2)\ATA(Pri,Ma)\", of at most 511 characters.
Text DevicePathToDisplayText(const DevicePath& path);

}  // namespace vantrel::boot
