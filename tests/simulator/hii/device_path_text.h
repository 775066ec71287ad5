#pragma once

#include "platform/uefi/device_path_to_text.h"

namespace vantrel::sim {

// Writes every node in UEFI's generic form, "Path(type,subtype,data)", so that different paths give different texts.
EFI_DEVICE_PATH_TO_TEXT_PROTOCOL MakeDevicePathToText();

}  // namespace vantrel::sim
