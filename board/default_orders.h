#pragma once

namespace vantrel::board {

// Keeps the orders that "load defaults" returns to: the boot and driver options in the order in which the board first
// saw them, and the legacy devices as they stood when their set last changed. Call it once the options are there.
void UpdateDefaultOrders();

}  // namespace vantrel::board
