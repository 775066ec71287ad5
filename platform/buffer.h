#pragma once

#include <memory>
#include <utility>

#include "platform/bytes.h"
#include "platform/result.h"

namespace vantrel {

// Owned bytes whose size comes from input: allocating them is capped and may fail. Converts to Bytes and MutableBytes.
class Buffer {
 public:
  static constexpr size_t kDefaultLimit = 64 * kMiB;

  // Zeroed. EFI_OUT_OF_RESOURCES above the limit too.
  static Result<Buffer> Allocate(uint64_t size, size_t limit = kDefaultLimit);
  // The same, but holding whatever the memory held: for bytes that are all written before any is read.
  static Result<Buffer> AllocateUncleared(uint64_t size, size_t limit = kDefaultLimit);
  static Result<Buffer> CopyOf(Bytes bytes);

  Buffer() = default;
  Buffer(Buffer&& other) noexcept : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  Buffer& operator=(Buffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // Keeps the old bytes and zeroes the new ones. Shrinking never fails, and a failure changes nothing.
  EFI_STATUS Resize(uint64_t size, size_t limit = kDefaultLimit);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  uint8_t* begin() { return data(); }
  uint8_t* end() { return data() + size_; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size_; }
  uint8_t& operator[](size_t index) { return data_[index]; }
  uint8_t operator[](size_t index) const { return data_[index]; }
  MutableBytes bytes() { return {data(), size_}; }
  Bytes bytes() const { return {data(), size_}; }

 private:
  // Other drivers see an array of these as VARIABLE_CACHE records, so the two stay in this order.
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

}  // namespace vantrel
