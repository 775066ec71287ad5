#pragma once

#include <string_view>

#include "platform/uefi/base.h"

namespace vantrel::board {

// Takes the port from the stock firmware's terminal, which would mirror every screen into the log.
void ReserveSerialPort(EFI_HANDLE board_image);

void WriteSerialPort(std::string_view text);

}  // namespace vantrel::board
