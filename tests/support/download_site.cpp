#include "tests/support/download_site.h"

#include <zlib.h>

#include "platform/byte_writer.h"

namespace vantrel::sim {

std::string Zip(std::string_view name, Bytes content) {
  constexpr size_t kZlibHeader = 2;
  constexpr size_t kZlibTrailer = 4;
  constexpr uint16_t kVersion = 20;
  constexpr size_t kExtraSize = 4;
  uLongf size = compressBound(content.size());
  ByteVector stream(size);
  compress(stream.data(), &size, content.data(), content.size());
  const Bytes deflated = Bytes(stream).subspan(kZlibHeader, size - kZlibHeader - kZlibTrailer);
  const auto crc = static_cast<uint32_t>(crc32(0, content.data(), content.size()));

  // What the local header and the central directory share.
  const auto describe = [&](ByteWriter& out) {
    out.U16(kVersion).U16(0).U16(Z_DEFLATED).U32(0).U32(crc).U32(deflated.size()).U32(content.size());
    out.U16(name.size()).U16(kExtraSize);
  };
  ByteWriter out;
  describe(out.U32(0x04034B50));
  out.Append(ElementBytes(name)).Zeros(kExtraSize).Append(deflated);
  const size_t directory = out.bytes().size();
  describe(out.U32(0x02014B50).U16(kVersion));
  out.U16(0).U16(0).U16(0).U32(0).U32(0).Append(ElementBytes(name)).Zeros(kExtraSize);
  const size_t end = out.bytes().size();
  out.U32(0x06054B50).U16(0).U16(0).U16(1).U16(1).U32(end - directory).U32(directory).U16(0);
  return {out.bytes().begin(), out.bytes().end()};
}

std::string& PublishImage(Lan& lan, unsigned version, Bytes image) {
  const std::string number = std::to_string(version);
  const std::string stem = "K770-" + number;
  lan.files[kIndexPath] +=
      "<version> " + number + "\r\n<release-date> 15/03/2026\r\n<path> \\pub\\bios\\" + stem + ".zip\r\n";
  return lan.files["/pub/bios/" + stem + ".zip"] = Zip(stem + ".CAP", image);
}

}  // namespace vantrel::sim
