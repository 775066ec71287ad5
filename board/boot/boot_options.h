#pragma once

namespace vantrel::board {

// Gives each partition that holds a default boot file an option at the end of the boot order. That happens once for a
// partition, so the user's edits and deletions last.
void AddOptionsForNewDisks();

}  // namespace vantrel::board
