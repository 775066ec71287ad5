#include "update/net/ppp/lcp.h"

#include "platform/byte_reader.h"

namespace vantrel::update {
namespace {

enum Option : uint8_t {
  kMru = 1,
  kControlCharacterMap = 2,
  kAuthentication = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kChecksumAlternatives = 9,
};

constexpr uint8_t kPapOption[] = {kAuthentication, 4, 0xC0, 0x23};
constexpr uint8_t kChapMd5Option[] = {kAuthentication, 5, 0xC2, 0x23, 5};
constexpr uint8_t kMruOptionSize = 4;
constexpr uint8_t kMagicOptionSize = 6;

// Xorshift: never the same number, and never zero.
uint32_t OtherMagic(uint32_t magic) {
  magic ^= magic << 13;
  magic ^= magic >> 17;
  return magic ^ magic << 5;
}

void AppendMagic(ByteWriter& out, uint32_t magic) { out.U8(kMagicNumber).U8(kMagicOptionSize).U32(magic); }

PppProtocol ProtocolOf(const ControlOption& option) {
  return static_cast<PppProtocol>(ByteReader(option.value).BigU16());
}

}  // namespace

void Lcp::RejectProtocol(Bytes payload) {
  constexpr size_t kIdentifierOffset = 3;
  output().Send(PppProtocol::kLcp, kProtocolReject, ByteReader(payload, kIdentifierOffset).U8(),
                output().Clip(payload));
}

ByteVector Lcp::OwnOptions() const {
  ByteWriter out;
  if (mru_) out.U8(kMru).U8(kMruOptionSize).BigU16(mru_);
  if (magic_) AppendMagic(out, magic_);
  return out.Take();
}

void Lcp::Judge(const ControlOption& option, Objections& objections) const {
  switch (option.type) {
    case kMru:
      if (option.whole.size() == kMruOptionSize) return;
      break;
    case kAuthentication: {
      const Bytes supported = ProtocolOf(option) == PppProtocol::kChap ? Bytes(kChapMd5Option) : Bytes(kPapOption);
      if (!SameBytes(option.whole, supported)) objections.naks.Append(supported);
      return;
    }
    case kMagicNumber:
      if (option.whole.size() != kMagicOptionSize) break;
      // Our own number: the link may be looped back.
      if (magic_ && SameBytes(option.value, BytesOf(magic_))) AppendMagic(objections.naks, OtherMagic(magic_));
      return;
    case kControlCharacterMap:
    case kProtocolCompression:
    case kAddressCompression:
    case kChecksumAlternatives: return;
    default: break;
  }
  objections.rejects.Append(option.whole);
}

void Lcp::Adopt(const ControlOptions& options) {
  authentication_.reset();
  output().SetPeerMru(kPppMru);
  for (const ControlOption& option : options) {
    if (option.type == kMru) output().SetPeerMru(ByteReader(option.value).BigU16());
    if (option.type == kAuthentication) authentication_ = ProtocolOf(option);
  }
}

void Lcp::TakeNak(const ControlOption& option) {
  if (option.type == kMagicNumber) magic_ = OtherMagic(magic_);
  if (option.type != kMru) return;
  // More than a PPPoE frame holds is not ours to promise: we then name no size.
  const uint16_t proposed = ByteReader(option.value).BigU16();
  mru_ = proposed <= kPppMru ? proposed : 0;
}

bool Lcp::TakeReject(const ControlOption& option) {
  if (option.type == kMru) mru_ = 0;
  if (option.type == kMagicNumber) magic_ = 0;
  return true;
}

void Lcp::ReceiveOther(const ControlPacket& packet) {
  if (packet.code == kCodeReject) return Stop();
  if (packet.code == kDiscardRequest || (packet.code == kEchoReply && opened())) return;
  if (packet.code != kEchoRequest) return Negotiation::ReceiveOther(packet);
  if (packet.data.size() < sizeof(magic_)) return;
  ByteVector echo = ToVector(packet.data);
  CopyBytes(echo, BytesOf(magic_));
  output().Send(PppProtocol::kLcp, kEchoReply, packet.identifier, echo);
}

}  // namespace vantrel::update
