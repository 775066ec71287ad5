#pragma once

#include "board/board.h"

namespace vantrel {

// Another driver's view: calls every POST service but the handshake, and logs "client: SERVICE: RESULT" for each.
// Before a dialog that waits for keys it logs "client: opening SERVICE". It runs in the simulator and in QEMU.
void RunPostClient(board::Board& board);

}  // namespace vantrel
