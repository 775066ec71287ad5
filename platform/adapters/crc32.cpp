/*
 * Feeds the data to zlib piece by piece, carrying the checksum over; empty data gives 0.
 */
#include "platform/adapters/crc32.h"

#include <zlib.h>

#include "platform/adapters/pieces.h"

namespace vantrel {

uint32_t Crc32(Bytes data) {
  uLong crc = 0;
  ForEachGuardedPiece(data, [&](Bytes piece) { crc = crc32_z(crc, piece.data(), piece.size()); });
  return static_cast<uint32_t>(crc);
}

}  // namespace vantrel
