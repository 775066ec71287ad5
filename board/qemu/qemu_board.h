#pragma once

#include <functional>

#include "board/board.h"

namespace vantrel::board {

// For an application that tests something on the board. Both may be empty.
struct QemuBoardHooks {
  std::function<void(Board&)> before_driver;
  // Runs in place of Board::RunBootPhase.
  std::function<void(Board&)> boot_phase;
};

// Runs the reference board on top of QEMU's stock firmware, which starts it before its own boot selection.
[[noreturn]] void RunQemuBoard(const QemuBoardHooks& hooks = {});

}  // namespace vantrel::board
