#pragma once

#include <array>

#include "boot/names/sata_ports.h"
#include "platform/bytes.h"
#include "platform/text.h"

namespace vantrel::app {

inline constexpr size_t kStoragePortCount = boot::kM2Port + 1;

// A line for each SATA connector and for the M.2 socket, with the drive that is on it.
std::array<Text, kStoragePortCount> BuildStorageTexts();

// The model and capacity in a drive's IDENTIFY data.
Text DescribeDrive(Bytes identify);

}  // namespace vantrel::app
