#include "update/net/ppp/pppoe_frame.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::update {

std::optional<PppoeFrame> ParsePppoeFrame(Bytes bytes) {
  ByteReader in(bytes);
  PppoeFrame frame;
  frame.destination = in.Read<MacAddress>();
  frame.source = in.Read<MacAddress>();
  frame.ether_type = in.BigU16();
  if (frame.ether_type != kDiscoveryEtherType && frame.ether_type != kSessionEtherType) return std::nullopt;
  if (in.U8() != kPppoeVersionAndType) return std::nullopt;
  frame.code = in.Read<PppoeCode>();
  frame.session_id = in.BigU16();
  frame.payload = in.Take(in.BigU16());
  if (!in.Ok() || frame.payload.size() > kMaxPppoePayload) return std::nullopt;
  return frame;
}

ByteVector BuildPppoeFrame(const PppoeFrame& frame) {
  ByteWriter out;
  out.Write(frame.destination).Write(frame.source).BigU16(frame.ether_type);
  out.U8(kPppoeVersionAndType).Write(frame.code).BigU16(frame.session_id);
  return out.BigU16(static_cast<uint16_t>(frame.payload.size())).Append(frame.payload).Take();
}

}  // namespace vantrel::update
