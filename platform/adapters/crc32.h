#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace vantrel {

// The CRC-32 of ZIP, PNG and UEFI.
uint32_t Crc32(Bytes data);

}  // namespace vantrel
