// The names of the devices in the BBS table.
#pragma once

#include "boot/legacy/bbs_table.h"
#include "engine/strings/hii_strings.h"
#include "platform/device_path.h"

namespace vantrel::boot {

// Where the device is attached, such as "USB 3", by the last node of its path that tells.
std::optional<Text> GetLegacyDeviceName(engine::HiiStrings& hii, const DevicePath& path, const BbsInfo& bbs,
                                        uint16_t index);

// The BIOS's description, or else the place and the type, and then the size. The index must be one of the table's.
Text NameBbsDevice(engine::HiiStrings& hii, const BbsInfo& bbs, uint16_t index);

}  // namespace vantrel::boot
