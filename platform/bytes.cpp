#include "platform/bytes.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

size_t CopyBytes(MutableBytes destination, Bytes source) {
  const size_t size = std::min(destination.size(), source.size());
  if (size != 0) std::memmove(destination.data(), source.data(), size);
  return size;
}

bool SameBytes(Bytes a, Bytes b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void Wipe(MutableBytes bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}

uint64_t LoadLittleEndian(Bytes bytes) {
  uint64_t value = 0;
  CopyBytes(MutableBytesOf(value), bytes);
  return value;
}

void StoreLittleEndian(MutableBytes bytes, uint64_t value) {
  std::ranges::fill(bytes.subspan(CopyBytes(bytes, BytesOf(value))), 0);
}

}  // namespace vantrel
