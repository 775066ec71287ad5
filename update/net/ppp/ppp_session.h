#pragma once

#include "update/net/ppp/authentication.h"
#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

namespace vantrel::update {

// PPP in one PPPoE session: link control, then authentication, then IP control.
class PppSession {
 public:
  enum class Failure { kNone, kLcp, kPap, kChap, kIpcp };

  // `send` and Receive take the protocol field and the packet.
  PppSession(std::function<void(Bytes)> send, Bytes name, Bytes password, uint32_t nonce);
  PppSession(const PppSession&) = delete;
  PppSession& operator=(const PppSession&) = delete;

  void Start();
  void Receive(Bytes payload);
  // Every half second.
  void Tick();

  bool opened() const { return phase_ == Phase::kNetwork && ipcp_.opened() && failure_ == Failure::kNone; }
  Failure failure() const { return failure_; }
  PppAddresses addresses() const { return ipcp_.addresses(); }

 private:
  enum class Phase { kNotStarted, kLink, kAuthentication, kNetwork };

  void Dispatch(PppProtocol protocol, const ControlPacket& packet);
  void Advance();
  void Enter(Phase phase);
  Failure FailureOf(Phase phase) const;

  PppOutput output_;
  Lcp lcp_;
  Authentication authentication_;
  Ipcp ipcp_{output_};
  Phase phase_ = Phase::kNotStarted;
  Failure failure_ = Failure::kNone;
  int ticks_in_phase_ = 0;
  // Not reset with the phase, or a peer that keeps starting over would hold us for ever.
  int ticks_unopened_ = 0;
};

}  // namespace vantrel::update
