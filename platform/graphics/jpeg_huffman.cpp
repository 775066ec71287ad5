/*
 * Reads Huffman symbols and raw bits from a scan through a 64-bit window. Fill tops up the window
 * and stops in front of a marker, which TakeMarker later passes. JpegHuffmanTable peeks at 16
 * bits, finds the code and takes only its length.
 */
#include "platform/graphics/jpeg_huffman.h"

namespace vantrel {
namespace {

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr int kWordBits = 64;

}  // namespace

void JpegBitReader::Fill() {
  while (available_ <= kWordBits - 8 && !rest_.empty()) {
    // As data, the prefix of markers is followed by a zero.
    const bool stuffed = rest_[0] == kMarkerPrefix;
    if (stuffed && (rest_.size() < 2 || rest_[1] != 0)) return;
    available_ += 8;
    bits_ |= uint64_t{rest_[0]} << (kWordBits - available_);
    rest_ = rest_.subspan(stuffed ? 2 : 1);
  }
}

uint32_t JpegBitReader::Peek(int count) {
  if (available_ < count) Fill();
  // A count of 0 is handled apart because shifting by all 64 bits is undefined.
  return count == 0 ? 0 : bits_ >> (kWordBits - count);
}

uint32_t JpegBitReader::Take(int count) {
  const uint32_t value = Peek(count);
  if (available_ < count) {
    ok_ = false;
    return 0;
  }
  bits_ <<= count;
  available_ -= count;
  return value;
}

bool JpegBitReader::TakeMarker(uint8_t marker) {
  // Whole bytes still in the window are dropped too. The search then passes the first marker it
  // meets, even a wrong one.
  bits_ = 0;
  available_ = 0;
  for (; rest_.size() >= 2; rest_ = rest_.subspan(1)) {
    if (rest_[0] != kMarkerPrefix || rest_[1] == 0 || rest_[1] == kMarkerPrefix) continue;
    const bool expected = rest_[1] == marker;
    rest_ = rest_.subspan(2);
    return expected;
  }
  return false;
}

bool JpegHuffmanTable::Build(ByteReader& in) {
  const auto counts = in.Read<std::array<uint8_t, kMaxLength>>();
  uint32_t code = 0;
  for (int length = 1; length <= kMaxLength; ++length) {
    const uint8_t count = counts[length - 1];
    by_length_[length - 1] = {code, in.Take(count)};
    if (code + count > 1U << length) return false;
    // Counts 0, 1, 5 give code 00, then 010 to 110: (0 + 1) * 2 = 2 starts length 3.
    code = (code + count) * 2;
  }
  return in.Ok();
}

std::optional<uint8_t> JpegHuffmanTable::Decode(JpegBitReader& bits) const {
  const uint32_t next = bits.Peek(kMaxLength);
  for (int length = 1; length <= kMaxLength; ++length) {
    const Codes& codes = by_length_[length - 1];
    // A prefix below the first code wraps to a huge index and so fails the size test as well.
    const uint32_t index = (next >> (kMaxLength - length)) - codes.first;
    if (index >= codes.symbols.size()) continue;
    bits.Take(length);
    return codes.symbols[index];
  }
  return std::nullopt;
}

}  // namespace vantrel
