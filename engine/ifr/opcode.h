#pragma once

#include "platform/byte_reader.h"
#include "platform/uefi/ifr.h"

namespace vantrel::engine {

class OpcodeRange;

// A view of one IFR opcode and of what follows it. One that does not fit its package is no opcode at all: it tests
// false, and so does every opcode after it. A field beyond the opcode's length reads as zero.
class Opcode {
 public:
  Opcode() = default;
  // `ifr` reaches from the opcode to the end of the package.
  Opcode(Bytes ifr) {
    const size_t length = ByteReader(ifr).Read<EFI_IFR_OP_HEADER>().Length();
    if (length >= sizeof(EFI_IFR_OP_HEADER) && length <= ifr.size()) ifr_ = ifr;
  }

  explicit operator bool() const { return !ifr_.empty(); }
  // The same place in the same package.
  bool operator==(const Opcode& other) const { return position() == other.position(); }

  IfrOpcode code() const { return header().OpCode; }
  size_t size() const { return header().Length(); }
  bool opens_scope() const { return header().OpensScope(); }
  const uint8_t* position() const { return ifr_.data(); }
  Bytes bytes() const { return ifr_.first(size()); }

  template <typename... Codes>
  bool Is(Codes... codes) const {
    return ((code() == codes) || ...);
  }

  // Offsets count from the opcode's first byte.
  template <PlainData T>
  T Read(size_t offset) const {
    return ByteReader(bytes(), offset).Read<T>();
  }
  uint8_t U8(size_t offset) const { return Read<uint8_t>(offset); }
  uint16_t U16(size_t offset) const { return Read<uint16_t>(offset); }
  uint32_t U32(size_t offset) const { return Read<uint32_t>(offset); }
  uint64_t U64(size_t offset) const { return Read<uint64_t>(offset); }
  EFI_GUID Guid(size_t offset) const { return Read<EFI_GUID>(offset); }
  uint64_t Number(size_t offset, size_t width) const {
    return LoadLittleEndian(ByteReader(bytes(), offset).Take(width));
  }
  Bytes From(size_t offset) const { return ByteReader(bytes(), offset).Rest(); }

  // The opcode right behind this one, which is the first of its scope when it opens one.
  Opcode Next() const { return ifr_.subspan(size()); }
  // The END that closes its scope; the opcode itself when it opens none.
  Opcode Last() const;
  Opcode AfterScope() const { return Last().Next(); }

  // The first level of its scope, without any END.
  OpcodeRange Children() const;
  // Its scope at every depth, with the inner ENDs but without its own.
  OpcodeRange Descendants() const;
  Opcode FindDescendant(IfrOpcode code) const;

 private:
  EFI_IFR_OP_HEADER header() const { return ByteReader(ifr_).Read<EFI_IFR_OP_HEADER>(); }

  Bytes ifr_;
};

// The opcodes of a scope, for a range-based loop.
class OpcodeRange {
 public:
  struct End {};

  OpcodeRange(Opcode first, bool descend) : current_(first), descend_(descend) {}

  OpcodeRange begin() const { return *this; }
  End end() const { return {}; }

  Opcode operator*() const { return current_; }
  OpcodeRange& operator++();
  bool operator==(End /*end*/) const { return !current_ || (depth_ == 0 && current_.Is(IfrOpcode::kEnd)); }

 private:
  Opcode current_;
  bool descend_;
  size_t depth_ = 0;
};

}  // namespace vantrel::engine
