#pragma once

#include "update/net/ppp/discovery.h"
#include "update/net/ppp/ppp_session.h"

namespace vantrel::update {

// Both stages of one PPPoE session, without firmware: frames and ticks go in, frames come out.
class PppoeClient {
 public:
  static constexpr uint64_t kTickMs = 500;

  PppoeClient(MacAddress own, FrameSink send, Bytes name, Bytes password, uint32_t nonce);

  // Any Ethernet frame.
  void Receive(Bytes bytes);
  void Tick();

  bool in_session() const { return discovery_.state() == PppoeDiscovery::State::kSession; }
  // Whether IP can pass.
  bool up() const { return in_session() && ppp_.opened(); }
  PppoeDiscovery& discovery() { return discovery_; }
  PppSession& ppp() { return ppp_; }

 private:
  void SendInSession(Bytes payload) const;

  const FrameSink send_;
  PppoeDiscovery discovery_;
  PppSession ppp_;
};

}  // namespace vantrel::update
