#include "update/net/unzip.h"

#include "platform/adapters/crc32.h"
#include "platform/adapters/inflate.h"
#include "platform/byte_reader.h"
#include "platform/result.h"
#include "update/net/scan.h"
#include "update/net/usb_copy.h"

namespace vantrel::update {
namespace {

constexpr uint32_t kLocalHeader = 0x04034B50;
constexpr uint32_t kDirectoryHeader = 0x02014B50;
constexpr uint32_t kDirectoryEnd = 0x06054B50;
constexpr uint32_t kZip64DirectoryEnd = 0x06064B50;
constexpr uint32_t kZip64Locator = 0x07064B50;
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint32_t kInZip64 = UINT32_MAX;
constexpr size_t kDirectoryEndSize = 22;
constexpr size_t kLocatorSize = 20;
constexpr size_t kLongestComment = UINT16_MAX;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kEncrypted = 1;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

struct Entry {
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t packed_size = 0;
  uint64_t size = 0;
  uint64_t offset = 0;
  std::string_view name;
};

// Where the central directory starts: after the last end record, whose comment may follow it.
std::optional<uint64_t> DirectoryOffset(Bytes archive) {
  if (archive.size() < kDirectoryEndSize) return std::nullopt;
  const size_t lowest = archive.size() - std::min(archive.size(), kDirectoryEndSize + kLongestComment);
  for (size_t end = archive.size() - kDirectoryEndSize + 1; end-- > lowest;) {
    ByteReader record(archive, end);
    if (record.U32() != kDirectoryEnd) continue;
    record.Skip(12);
    const uint32_t offset = record.U32();
    if (offset != kInZip64 || end < kLocatorSize) return offset;
    ByteReader locator(archive, end - kLocatorSize);
    if (locator.U32() != kZip64Locator) return offset;
    locator.Skip(4);
    ByteReader zip64(archive, locator.U64());
    if (zip64.U32() != kZip64DirectoryEnd) return std::nullopt;
    zip64.Skip(44);
    const uint64_t zip64_offset = zip64.U64();
    return zip64.Ok() ? std::optional(zip64_offset) : std::nullopt;
  }
  return std::nullopt;
}

// Sizes and offset that did not fit their field are in the Zip64 extra field, in this order.
void ReadZip64(Bytes extra, Entry& entry) {
  ByteReader in(extra);
  while (in.Remaining() >= 4) {
    const uint16_t id = in.U16();
    ByteReader field(in.Take(in.U16()));
    if (id != kZip64Extra) continue;
    for (uint64_t* value : {&entry.size, &entry.packed_size, &entry.offset}) {
      if (*value == kInZip64 && field.Remaining() >= sizeof(uint64_t)) *value = field.U64();
    }
    return;
  }
}

std::optional<Entry> FirstEntry(Bytes archive) {
  const auto directory = DirectoryOffset(archive);
  if (!directory) return std::nullopt;
  ByteReader in(archive, *directory);
  if (in.U32() != kDirectoryHeader) return std::nullopt;
  in.Skip(4);
  Entry entry;
  entry.flags = in.U16();
  entry.method = in.U16();
  in.Skip(4);
  entry.crc = in.U32();
  entry.packed_size = in.U32();
  entry.size = in.U32();
  const uint16_t name_size = in.U16();
  const uint16_t extra_size = in.U16();
  in.Skip(10);
  entry.offset = in.U32();
  entry.name = AsciiOf(in.Take(name_size));
  ReadZip64(in.Take(extra_size), entry);
  return in.Ok() ? std::optional(entry) : std::nullopt;
}

// The entry's data, after its local header, whose own sizes may be zero or in Zip64.
Bytes DataOf(Bytes archive, const Entry& entry) {
  ByteReader in(archive, entry.offset);
  if (in.U32() != kLocalHeader) return {};
  in.Skip(kLocalHeaderSize - 8);
  const uint16_t name_size = in.U16();
  const uint16_t extra_size = in.U16();
  in.Skip(name_size + extra_size);
  const Bytes data = in.Take(entry.packed_size);
  return in.Ok() ? data : Bytes();
}

}  // namespace

Result<UnzippedFile> UnzipFirstEntry(Bytes archive, size_t limit) {
  const auto entry = FirstEntry(archive);
  if (!entry) return EFI_VOLUME_CORRUPTED;
  auto name = PlainFileName(entry->name);
  const Bytes data = DataOf(archive, *entry);
  if (!name || data.size() != entry->packed_size || (data.empty() && entry->size != 0)) return EFI_VOLUME_CORRUPTED;
  if ((entry->flags & kEncrypted) || (entry->method != kStored && entry->method != kDeflated)) {
    return EFI_INCOMPATIBLE_VERSION;
  }
  if (entry->method == kStored && entry->size != entry->packed_size) return EFI_VOLUME_CORRUPTED;

  auto content = Buffer::Allocate(entry->size, limit);
  if (!content) return content.status();
  if (entry->method == kStored) {
    CopyBytes(*content, data);
  } else {
    const auto inflated = Inflate(data, *content);
    if (!inflated) return inflated.status() == EFI_OUT_OF_RESOURCES ? EFI_OUT_OF_RESOURCES : EFI_CRC_ERROR;
    IgnoreStatus(content->Resize(*inflated), "a buffer that shrinks does not fail");
  }
  if (Crc32(*content) != entry->crc) return EFI_CRC_ERROR;
  return UnzippedFile{std::move(*name), *std::move(content)};
}

}  // namespace vantrel::update
