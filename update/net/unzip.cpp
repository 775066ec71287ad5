#include "update/net/unzip.h"

#include "platform/adapters/crc32.h"
#include "platform/adapters/inflate.h"
#include "platform/byte_reader.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

constexpr size_t kCrcOffset = 14;
constexpr size_t kMaxName = 127;

// The name is opened on the user's drives, so it must not lead anywhere but into their root.
std::optional<Text> PlainName(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
  // FAT ignores dots and spaces at the end, which also rules out "." and "..".
  if (name.empty() || name.size() > kMaxName || name.back() == '.' || name.back() == ' ') return std::nullopt;
  Text plain;
  for (const char c : name) {
    const bool allowed = IsPrintable(c) && std::string_view("\"*:<>?|").find(c) == std::string_view::npos;
    plain += allowed ? static_cast<char16_t>(c) : u'_';
  }
  return plain;
}

}  // namespace

Result<UnzippedFile> UnzipFirstEntry(Bytes archive, size_t limit) {
  ByteReader in(archive, kCrcOffset);
  const uint32_t crc = in.U32();
  const uint32_t deflated_size = in.U32();
  const uint32_t size = in.U32();
  const uint16_t name_size = in.U16();
  const uint16_t extra_size = in.U16();
  auto name = PlainName(AsciiOf(in.Take(name_size)));
  in.Skip(extra_size);
  const Bytes deflated = in.Take(deflated_size);
  if (!in.Ok() || !name) return EFI_VOLUME_CORRUPTED;

  auto content = Buffer::Allocate(size, limit);
  if (!content) return content.status();
  const auto inflated = Inflate(deflated, *content);
  if (!inflated) return inflated.status() == EFI_OUT_OF_RESOURCES ? EFI_OUT_OF_RESOURCES : EFI_CRC_ERROR;
  content->Resize(*inflated);
  if (Crc32(*content) != crc) return EFI_CRC_ERROR;
  return UnzippedFile{std::move(*name), *std::move(content)};
}

}  // namespace vantrel::update
