#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/adapters/library_guard.h"
#include "platform/bytes.h"

namespace vantrel {

// How much an adapter hands to its library under one guard: well under a millisecond of work.
inline constexpr size_t kPieceSize = 16 * kKiB;

// Calls `work(piece)` on all of `data` in order, each time under a guard of its own.
template <typename Work>
void ForEachGuardedPiece(Bytes data, Work work) {
  for (size_t at = 0; at < data.size(); at += kPieceSize) {
    const LibraryGuard guard;
    work(data.subspan(at, std::min(kPieceSize, data.size() - at)));
  }
}

}  // namespace vantrel
