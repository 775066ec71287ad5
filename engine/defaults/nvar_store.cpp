#include "engine/defaults/nvar_store.h"

#include <algorithm>
#include <numeric>

#include "platform/byte_reader.h"

namespace vantrel::engine {
namespace {

// What unwritten flash reads as.
constexpr uint8_t kErasedFlags = 0xFF;
constexpr uint16_t kErasedSize = 0xFFFF;
// An extended header starts with its flags and ends with its own size.
constexpr size_t kSmallestExtendedHeader = sizeof(uint8_t) + sizeof(uint16_t);
constexpr uint8_t kHasChecksum = 0x01;

struct Record {
  Text name;
  EFI_GUID guid{};
  Bytes data;
  // Valid, and the first version of its variable.
  bool names_variable = false;
  uint32_t next = NVAR_RECORD::kNoNext;
};

// A header whose size can be followed to the next record.
std::optional<NVAR_RECORD> ReadHeader(Bytes image, size_t offset) {
  const auto header = ByteReader(image, offset).Read<NVAR_RECORD>();
  if (header.Signature != NVAR_RECORD::kSignature || header.Flags == kErasedFlags) return std::nullopt;
  if (header.Size == kErasedSize || header.Size <= sizeof(header)) return std::nullopt;
  if (!Fits(offset, header.Size, image.size())) return std::nullopt;
  return header;
}

// The record's body without its extended header; nothing when that header or its checksum is wrong.
std::optional<Bytes> StripExtendedHeader(const NVAR_RECORD& header, Bytes body) {
  if ((header.Flags & NVAR_RECORD::kExtendedHeader) == 0) return body;
  if (body.size() < kSmallestExtendedHeader) return std::nullopt;
  const size_t size = LoadLittleEndian(body.last(sizeof(uint16_t)));
  if (size < kSmallestExtendedHeader || size > body.size()) return std::nullopt;

  if ((header.Flags & NVAR_RECORD::kValid) != 0 && (body.last(size).front() & kHasChecksum) != 0) {
    const unsigned sum =
        std::accumulate(body.begin(), body.end(), 0U) + header.Size + (header.Size >> 8) + header.Flags;
    if (static_cast<uint8_t>(sum) != 0) return std::nullopt;
  }
  return body.first(body.size() - size);
}

EFI_GUID ReadGuid(Bytes image, const NVAR_RECORD& header, ByteReader& in) {
  if ((header.Flags & NVAR_RECORD::kInlineGuid) != 0) return in.Guid();
  const size_t from_end = (in.U8() + size_t{1}) * sizeof(EFI_GUID);
  if (from_end <= image.size()) return ByteReader(image.last(from_end)).Guid();
  in.Fail();
  return {};
}

std::optional<Record> CheckNvarRecord(Bytes image, size_t offset) {
  const auto header = ReadHeader(image, offset);
  if (!header) return std::nullopt;
  Record record;
  record.next = static_cast<uint32_t>(LoadLittleEndian(header->Next));
  if (record.next != NVAR_RECORD::kNoNext && (record.next < header->Size || record.next >= image.size() - offset)) {
    return std::nullopt;
  }
  const auto body = StripExtendedHeader(*header, image.subspan(offset, header->Size).subspan(sizeof(NVAR_RECORD)));
  if (!body) return std::nullopt;

  ByteReader in(*body);
  if ((header->Flags & NVAR_RECORD::kDataOnly) == 0) {
    record.guid = ReadGuid(image, *header, in);
    record.name = (header->Flags & NVAR_RECORD::kAsciiName) != 0 ? Widen(in.TerminatedAscii()) : in.TerminatedText();
    record.names_variable = (header->Flags & NVAR_RECORD::kValid) != 0;
  }
  record.data = in.Rest();
  if (!in.Ok()) return std::nullopt;
  return record;
}

}  // namespace

NvarStore::NvarStore(Bytes image) : image_(image) {
  size_t offset = 0;
  while (const auto header = ReadHeader(image, offset)) {
    if (auto record = CheckNvarRecord(image, offset); record && record->names_variable) {
      entries_.push_back({std::move(record->name), record->guid, offset});
    }
    offset += header->Size;
  }
}

std::optional<Bytes> NvarStore::GetNvarVariable(TextView name, const EFI_GUID& guid) const {
  const auto entry = std::ranges::find_if(entries_, [&](const Entry& e) { return e.guid == guid && e.name == name; });
  if (entry == entries_.end()) return std::nullopt;

  // Each link leads forward, so the chain ends.
  std::optional<Bytes> data;
  size_t offset = entry->offset;
  while (const auto record = CheckNvarRecord(image_, offset)) {
    data = record->data;
    if (record->next == NVAR_RECORD::kNoNext) break;
    offset += record->next;
  }
  return data;
}

}  // namespace vantrel::engine
