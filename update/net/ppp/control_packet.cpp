#include "update/net/ppp/control_packet.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::update {
namespace {

constexpr size_t kOptionHeaderSize = 2;
// What a rejection needs to name the protocol and the packet.
constexpr uint16_t kLeastMru = 16;

}  // namespace

std::optional<ControlPacket> ParseControlPacket(Bytes bytes) {
  ByteReader in(bytes);
  const uint8_t code = in.U8();
  const uint8_t identifier = in.U8();
  const size_t size = in.BigU16();
  if (size < kControlHeaderSize || size > bytes.size()) return std::nullopt;
  return ControlPacket{code, identifier, in.Take(size - kControlHeaderSize), bytes.first(size)};
}

std::optional<ControlOptions> ParseControlOptions(Bytes data) {
  ControlOptions options;
  while (!data.empty()) {
    ByteReader in(data);
    const uint8_t type = in.U8();
    const size_t size = in.U8();
    if (size < kOptionHeaderSize || size > data.size()) return std::nullopt;
    options.push_back({type, in.Take(size - kOptionHeaderSize), data.first(size)});
    data = in.Rest();
  }
  return options;
}

void PppOutput::Send(PppProtocol protocol, uint8_t code, uint8_t identifier, Bytes data) const {
  const size_t size = kControlHeaderSize + data.size();
  if (size > kPppMru) return;
  ByteWriter out;
  out.BigU16(static_cast<uint16_t>(protocol)).U8(code).U8(identifier).BigU16(static_cast<uint16_t>(size));
  ByteVector packet = out.Append(data).Take();
  send_(packet);
  Wipe(packet);  // PAP's holds the password
}

Bytes PppOutput::Clip(Bytes rejected) const {
  return rejected.first(std::min(rejected.size(), peer_mru_ - kControlHeaderSize));
}

void PppOutput::SetPeerMru(uint16_t mru) { peer_mru_ = std::clamp(mru, kLeastMru, kPppMru); }

}  // namespace vantrel::update
