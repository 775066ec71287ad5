// The entropy coding of baseline JPEG (ITU-T T.81, annexes C and F).
#pragma once

#include <array>
#include <optional>

#include "platform/byte_reader.h"

namespace vantrel {

// Reads the bits of a scan, most significant first, up to the next marker.
class JpegBitReader {
 public:
  explicit JpegBitReader(Bytes scan) : rest_(scan) {}

  // False once more bits were taken than there are.
  bool Ok() const { return ok_; }

  // The next `count` bits, 16 at most. Those beyond the end are zero.
  uint32_t Peek(int count);
  uint32_t Take(int count);

  // Drops what is left of the current byte and passes the marker that must follow.
  bool TakeMarker(uint8_t marker);

 private:
  void Fill();

  Bytes rest_;
  uint64_t bits_ = 0;  // The next bit is the highest.
  int available_ = 0;
  bool ok_ = true;
};

// One code table. Until it is built it matches nothing.
class JpegHuffmanTable {
 public:
  // Reads the 16 counts and the symbols. False when they are cut short or do not form a prefix code.
  bool Build(ByteReader& in);

  // The next symbol, or nothing when no code matches.
  std::optional<uint8_t> Decode(JpegBitReader& bits) const;

 private:
  static constexpr int kMaxLength = 16;

  // The codes of one length are consecutive, and so are their symbols.
  struct Codes {
    uint32_t first = 0;
    Bytes symbols;  // In the file.
  };

  std::array<Codes, kMaxLength> by_length_;
};

}  // namespace vantrel
