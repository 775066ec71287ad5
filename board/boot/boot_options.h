#pragma once

namespace vantrel::board {

// Gives each partition that holds a default boot file and that no boot option starts from an option at the end of the
// boot order, as a board's boot phase does: an operating system's tools may write an order that leaves one out, and
// the platform then deletes it. The order of the others stays as the user left it.
void AddOptionsForDisksWithout();

}  // namespace vantrel::board
