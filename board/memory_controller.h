#pragma once

#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"

namespace vantrel::board {

class Board;

// The memory controller's timing registers, and the board register that names their layout.
class MemoryController {
 public:
  explicit MemoryController(Board& board);

 private:
  uint32_t index_ = 0;
  BOARD_REGISTER_PROTOCOL registers_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
