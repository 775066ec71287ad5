#include "update/net/dns_message.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::update {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxLabel = 31;
constexpr size_t kMaxQuery = 128;
constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kResponseCode = 0x000F;
constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;
constexpr uint8_t kPointerMark = 0xC0;

// A name ends with an empty label or with a pointer, which need not be followed.
void SkipName(ByteReader& in) {
  while (const uint8_t length = in.U8()) {
    if ((length & kPointerMark) == kPointerMark) return in.Skip(1);
    if (length & kPointerMark) return in.Fail();
    in.Skip(length);
  }
}

Result<EFI_IPv4_ADDRESS> FirstAddress(ByteReader& in, size_t answers) {
  for (; answers > 0; --answers) {
    SkipName(in);
    const uint16_t type = in.BigU16();
    const uint16_t record_class = in.BigU16();
    in.Skip(sizeof(uint32_t));  // time to live
    const Bytes data = in.Take(in.BigU16());
    if (!in.Ok()) return EFI_PROTOCOL_ERROR;
    if (type != kTypeAddress || record_class != kClassInternet) continue;
    if (data.size() != sizeof(EFI_IPv4_ADDRESS)) return EFI_PROTOCOL_ERROR;
    return ByteReader(data).Read<EFI_IPv4_ADDRESS>();
  }
  return EFI_NOT_FOUND;
}

}  // namespace

Result<ByteVector> BuildDnsQuery(uint16_t id, std::string_view host) {
  if (host.size() > kMaxQuery) return EFI_INVALID_PARAMETER;
  ByteWriter out;
  out.BigU16(id).BigU16(kRecursionDesired).BigU16(1).BigU16(0).BigU16(0).BigU16(0);
  for (size_t start = 0; start <= host.size();) {
    const std::string_view label = host.substr(start, host.find('.', start) - start);
    if (label.empty() || label.size() > kMaxLabel) return EFI_INVALID_PARAMETER;
    out.U8(static_cast<uint8_t>(label.size())).Append(ElementBytes(label));
    start += label.size() + 1;
  }
  out.U8(0).BigU16(kTypeAddress).BigU16(kClassInternet);
  if (out.size() > kMaxQuery) return EFI_INVALID_PARAMETER;
  return out.Take();
}

Result<EFI_IPv4_ADDRESS> ParseDnsReply(Bytes query, Bytes reply) {
  const Bytes question = ByteReader(query, kHeaderSize).Rest();
  ByteReader in(reply);
  const uint16_t id = in.BigU16();
  const uint16_t flags = in.BigU16();
  const uint16_t questions = in.BigU16();
  const uint16_t answers = in.BigU16();
  in.Seek(kHeaderSize);
  const Bytes echo = in.Take(question.size());
  if (!in.Ok() || id != ByteReader(query).BigU16()) return EFI_PROTOCOL_ERROR;
  if (!(flags & kIsResponse) || !(flags & kRecursionAvailable)) return EFI_PROTOCOL_ERROR;
  if (questions != 1 || !SameBytes(echo, question)) return EFI_PROTOCOL_ERROR;
  if (flags & kResponseCode) return EFI_NOT_FOUND;
  return FirstAddress(in, answers);
}

}  // namespace vantrel::update
