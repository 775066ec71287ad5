// memcpy and its family. They move 16 bytes at a time through the vector registers, which UEFI guarantees. The string
// instructions that musl uses are slow for short runs, slow on the uncached frame buffer, and very slow when emulated.

#include <cstddef>
#include <cstdint>

namespace {

using Vector = uint64_t __attribute__((vector_size(16)));
constexpr size_t kVector = sizeof(Vector);
constexpr size_t kStride = 4 * kVector;

template <typename T>
struct __attribute__((packed, may_alias)) Unaligned {
  T value;
};

template <typename T>
T Load(const uint8_t* from) {
  return reinterpret_cast<const Unaligned<T>*>(from)->value;
}

template <typename T>
void Store(uint8_t* to, T value) {
  reinterpret_cast<Unaligned<T>*>(to)->value = value;
}

// Moves between one and two times sizeof(T) bytes. Both loads come first, so the ranges may overlap.
template <typename T>
void MoveEnds(uint8_t* to, const uint8_t* from, size_t size) {
  const T head = Load<T>(from);
  const T tail = Load<T>(from + size - sizeof(T));
  Store(to, head);
  Store(to + size - sizeof(T), tail);
}

void MoveShort(uint8_t* to, const uint8_t* from, size_t size) {
  if (size >= kVector) return MoveEnds<Vector>(to, from, size);
  if (size >= sizeof(uint64_t)) return MoveEnds<uint64_t>(to, from, size);
  if (size >= sizeof(uint32_t)) return MoveEnds<uint32_t>(to, from, size);
  if (size >= sizeof(uint16_t)) return MoveEnds<uint16_t>(to, from, size);
  if (size != 0) *to = *from;
}

void MoveStride(uint8_t* to, const uint8_t* from) {
  const auto first = Load<Vector>(from);
  const auto second = Load<Vector>(from + kVector);
  MoveEnds<Vector>(to + 2 * kVector, from + 2 * kVector, 2 * kVector);
  Store(to, first);
  Store(to + kVector, second);
}

void MoveUpwards(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= kStride; size -= kStride, to += kStride, from += kStride) MoveStride(to, from);
  for (; size > 2 * kVector; size -= kVector, to += kVector, from += kVector) Store(to, Load<Vector>(from));
  MoveShort(to, from, size);
}

void MoveDownwards(uint8_t* to, const uint8_t* from, size_t size) {
  for (; size >= kStride; size -= kStride) MoveStride(to + size - kStride, from + size - kStride);
  for (; size > 2 * kVector; size -= kVector) Store(to + size - kVector, Load<Vector>(from + size - kVector));
  MoveShort(to, from, size);
}

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, size_t size) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  const bool starts_inside_source = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  if (starts_inside_source) {
    MoveDownwards(to, from, size);
  } else {
    MoveUpwards(to, from, size);
  }
  return destination;
}

void* memcpy(void* destination, const void* source, size_t size) __attribute__((alias("memmove")));

void* memset(void* destination, int value, size_t size) {
  constexpr uint64_t kEveryByte = 0x0101010101010101;
  const uint64_t word = static_cast<uint8_t>(value) * kEveryByte;
  const Vector pattern = {word, word};
  auto* to = static_cast<uint8_t*>(destination);
  for (; size >= kStride; size -= kStride, to += kStride) {
#pragma GCC unroll 4
    for (size_t offset = 0; offset < kStride; offset += kVector) Store(to + offset, pattern);
  }
  for (; size >= sizeof(word); size -= sizeof(word), to += sizeof(word)) Store(to, word);
  for (; size != 0; --size) *to++ = static_cast<uint8_t>(value);
  return destination;
}

int memcmp(const void* first, const void* second, size_t size) {
  const auto* left = static_cast<const uint8_t*>(first);
  const auto* right = static_cast<const uint8_t*>(second);
  size_t at = 0;
  while (size - at >= sizeof(uint64_t) && Load<uint64_t>(left + at) == Load<uint64_t>(right + at))
    at += sizeof(uint64_t);
  for (; at < size; ++at) {
    if (left[at] != right[at]) return left[at] - right[at];
  }
  return 0;
}

}  // extern "C"
