#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel {

// Reads bytes that nobody vouches for. A read past the end yields zeros or nothing and makes Ok() false for good, so a
// parser reads all its fields and checks once. Numbers are little-endian unless their name says otherwise.
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : bytes_(bytes) {}
  ByteReader(Bytes bytes, uint64_t offset) : bytes_(bytes) { Seek(offset); }

  bool Ok() const { return ok_; }
  bool AtEnd() const { return position_ == bytes_.size(); }
  size_t Position() const { return position_; }
  size_t Remaining() const { return bytes_.size() - position_; }

  Bytes Take(uint64_t size) {
    if (size > Remaining()) {
      Fail();
      return {};
    }
    position_ += size;
    return bytes_.subspan(position_ - size, size);
  }
  Bytes Rest() { return Take(Remaining()); }
  void Skip(uint64_t size) { Take(size); }

  void Seek(uint64_t offset) {
    if (!ok_ || offset > bytes_.size()) return Fail();
    position_ = offset;
  }

  // For a parser that finds the content wrong. It also moves to the end, which stops loops on AtEnd().
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

  // A contract struct, at any alignment.
  template <PlainData T>
  T Read() {
    T value{};
    if (const Bytes bytes = Take(sizeof(T)); !bytes.empty()) __builtin_memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t BigU16() { return __builtin_bswap16(U16()); }
  uint32_t BigU32() { return __builtin_bswap32(U32()); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  // Up to and past a terminator, which must be there.
  Text TerminatedText();
  std::string TerminatedAscii();
  // A field of so many characters; the text ends at a terminator or with the field.
  Text FixedText(size_t characters);
  std::string FixedAscii(size_t characters);

 private:
  Bytes bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace vantrel
