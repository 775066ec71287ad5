#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace vantrel {

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;
// For small things whose size we choose. What input sizes goes into a Buffer.
using ByteVector = std::vector<uint8_t>;

inline constexpr size_t kKiB = 1024;
inline constexpr size_t kMiB = 1024 * kKiB;

inline ByteVector ToVector(Bytes bytes) { return {bytes.begin(), bytes.end()}; }

inline Bytes BytesAt(const void* data, size_t size) { return {static_cast<const uint8_t*>(data), size}; }
inline MutableBytes MutableBytesAt(void* data, size_t size) { return {static_cast<uint8_t*>(data), size}; }

// A type that is nothing but its bytes. Spans and views are left out: it is their elements that one means.
template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !requires(const T& t) {
  t.substr(0);
}
&&!requires(const T& t) { t.size_bytes(); };

template <PlainData T>
Bytes BytesOf(const T& object) {
  return BytesAt(&object, sizeof(object));
}

template <PlainData T>
MutableBytes MutableBytesOf(T& object) {
  return MutableBytesAt(&object, sizeof(object));
}

// The bytes of the elements of a vector, span or text (without a terminator).
template <typename Range>
Bytes ElementBytes(const Range& range) {
  return BytesAt(range.data(), range.size() * sizeof(*range.data()));
}

// Whether `size` bytes at `offset` lie within `total`, without overflowing on the way.
constexpr bool Fits(uint64_t offset, uint64_t size, uint64_t total) {
  return offset <= total && size <= total - offset;
}

constexpr size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Copies what fits and returns how many bytes that was. The two may overlap.
size_t CopyBytes(MutableBytes destination, Bytes source);

bool SameBytes(Bytes a, Bytes b);

// Zeroes a secret, even when the compiler can see that nothing reads it again.
void Wipe(MutableBytes bytes);

// An unsigned number as wide as the span; only the first eight bytes count.
uint64_t LoadLittleEndian(Bytes bytes);
void StoreLittleEndian(MutableBytes bytes, uint64_t value);

}  // namespace vantrel
