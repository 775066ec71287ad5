#pragma once

namespace vantrel::board {

// Deletes the boot options that lead into the stock firmware's own volume, with their hot keys. It makes them anew at
// every start.
void DropStockBootOptions();

}  // namespace vantrel::board
