#pragma once

#include <utility>

#include "platform/bytes.h"

namespace vantrel {

// A few bytes that may be a password: zeroed when they are dropped or replaced, and never copied.
class SecretBytes {
 public:
  SecretBytes() = default;
  // As much of the content as fits, then zeros.
  explicit SecretBytes(size_t size, Bytes content = {}) : bytes_(size) { CopyBytes(bytes_, content); }
  SecretBytes(SecretBytes&& other) noexcept = default;
  SecretBytes& operator=(SecretBytes&& other) noexcept {
    Wipe(bytes());
    bytes_ = std::move(other.bytes_);
    return *this;
  }
  ~SecretBytes() { Wipe(bytes()); }

  size_t size() const { return bytes_.size(); }
  MutableBytes bytes() { return bytes_; }
  Bytes bytes() const { return bytes_; }

 private:
  ByteVector bytes_;
};

}  // namespace vantrel
