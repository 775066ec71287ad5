#pragma once

namespace vantrel::board {

class Board;

// Adds the services that the board has both in QEMU and in the simulator. The volume is readable by then, and the
// setup driver has not started.
void AddServices(Board& board);

}  // namespace vantrel::board
