#pragma once

#include <utility>

#include "platform/bytes.h"
#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel {

// Builds a record or a packet, field by field. Numbers are little-endian unless their name says otherwise.
class ByteWriter {
 public:
  ByteWriter& Append(Bytes bytes) {
    const size_t start = size();
    Zeros(bytes.size());
    CopyBytes(MutableBytes(bytes_).subspan(start), bytes);
    return *this;
  }

  ByteWriter& Zeros(size_t count) {
    bytes_.resize(size() + count);
    return *this;
  }

  template <PlainData T>
  ByteWriter& Write(const T& value) {
    return Append(BytesOf(value));
  }

  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& BigU16(uint16_t value) { return U16(__builtin_bswap16(value)); }
  ByteWriter& BigU32(uint32_t value) { return U32(__builtin_bswap32(value)); }
  ByteWriter& Guid(const EFI_GUID& value) { return Write(value); }
  ByteWriter& TerminatedText(TextView text) { return Append(ElementBytes(text)).U16(0); }
  ByteWriter& TerminatedAscii(std::string_view text) { return Append(ElementBytes(text)).U8(0); }

  size_t size() const { return bytes_.size(); }
  Bytes bytes() const { return bytes_; }
  ByteVector Take() { return std::exchange(bytes_, {}); }

 private:
  ByteVector bytes_;
};

}  // namespace vantrel
