#pragma once

#include <string_view>

#include "platform/buffer.h"

namespace vantrel::board {

// A file that QEMU was given with -fw_cfg.
Result<Buffer> ReadConfigFile(std::string_view name);

}  // namespace vantrel::board
