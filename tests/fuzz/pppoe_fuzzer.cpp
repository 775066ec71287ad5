// A conversation with a concentrator: records of a kind, a size and that many bytes. All that we send must be well
// formed.
#include "platform/byte_reader.h"
#include "update/net/ppp/pppoe_client.h"

namespace vantrel::update {
namespace {

// Both addresses start with 2, which marks them as locally administered.
constexpr MacAddress kOwn = {2, 0, 0, 0, 0, 1};
constexpr MacAddress kServer = {2, 0, 0, 0, 0, 2};

// The client calls this for each frame it sends. In a data frame the first two bytes are the
// protocol number, and the control packet must fill the rest exactly: a payload of 12 needs a
// packet of 10.
void CheckSent(Bytes bytes) {
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame) __builtin_trap();
  if (frame->code != PppoeCode::kData) return;
  const auto packet = ParseControlPacket(frame->payload.subspan(2));
  if (!packet || packet->whole.size() + 2 != frame->payload.size()) __builtin_trap();
}

void Converse(ByteReader in) {
  enum Kind { kTick, kRaw, kOffer, kConfirmation, kPpp, kKinds };
  PppoeClient client(kOwn, CheckSent, BytesOf("name"), BytesOf("password"), 1);
  client.discovery().Start();
  while (!in.AtEnd()) {
    // The bytes 06 00 02 AA BB give kind 6 % 5 = 1, kRaw, with the two bytes AA BB.
    const int kind = in.U8() % kKinds;
    const Bytes data = in.Take(in.BigU16());
    if (kind == kTick) client.Tick();
    if (kind == kRaw) client.Receive(ToVector(data));
    // Offers, confirmations and session data get a proper header around the input, so that it
    // reaches the code behind the frame checks.
    if (kind == kOffer)
      client.Receive(BuildPppoeFrame({kOwn, kServer, kDiscoveryEtherType, PppoeCode::kPado, 0, data}));
    if (kind == kConfirmation)
      client.Receive(BuildPppoeFrame({kOwn, kServer, kDiscoveryEtherType, PppoeCode::kPads, 1, data}));
    // Uses session 1, the number that the confirmation above hands out.
    if (kind == kPpp) client.Receive(BuildPppoeFrame({kOwn, kServer, kSessionEtherType, PppoeCode::kData, 1, data}));
    if (client.in_session()) client.ppp().Start();
  }
}

}  // namespace
}  // namespace vantrel::update

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantrel::update::Converse(vantrel::ByteReader({data, size}));
  return 0;
}
