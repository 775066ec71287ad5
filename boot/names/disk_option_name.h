#pragma once

#include <optional>

#include "engine/strings/hii_strings.h"
#include "platform/device_path.h"

namespace vantrel::boot {

// `name` with the port and the model of the disk that a short hard-drive path leads to. Nothing for any other path,
// and when no partition matches.
std::optional<Text> GetBootDeviceDisplayName(engine::HiiStrings& hii, const DevicePath& short_path, const Text& name);

}  // namespace vantrel::boot
