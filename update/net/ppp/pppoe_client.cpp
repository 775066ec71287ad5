#include "update/net/ppp/pppoe_client.h"

namespace vantrel::update {

PppoeClient::PppoeClient(MacAddress own, FrameSink send, Bytes name, Bytes password, uint32_t nonce)
    : send_(std::move(send)),
      discovery_(own, send_),
      ppp_([this](Bytes payload) { SendInSession(payload); }, name, password, nonce) {}

void PppoeClient::Receive(Bytes bytes) {
  const auto frame = ParsePppoeFrame(bytes);
  if (!frame || frame->destination != discovery_.own()) return;
  if (frame->ether_type == kDiscoveryEtherType) return discovery_.Receive(*frame);
  if (frame->code == PppoeCode::kData && discovery_.InSession(*frame)) ppp_.Receive(frame->payload);
}

void PppoeClient::Tick() {
  discovery_.Tick();
  if (in_session()) ppp_.Tick();
}

void PppoeClient::SendInSession(Bytes payload) const {
  ByteVector frame = BuildPppoeFrame(
      {discovery_.server(), discovery_.own(), kSessionEtherType, PppoeCode::kData, discovery_.session_id(), payload});
  send_(frame);
  Wipe(frame);  // PAP's holds the password
}

}  // namespace vantrel::update
