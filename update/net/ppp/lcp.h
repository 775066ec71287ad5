#pragma once

#include "update/net/ppp/negotiation.h"

namespace vantrel::update {

// The link control protocol. We prove who we are when the peer asks, and never ask it back.
class Lcp final : public Negotiation {
 public:
  Lcp(PppOutput& output, uint32_t nonce) : Negotiation(PppProtocol::kLcp, output), magic_(nonce ? nonce : 1) {}

  // `payload` starts with the protocol field that nobody here knows.
  void RejectProtocol(Bytes payload);

  // PAP, CHAP, or nothing when the peer asked for neither.
  std::optional<PppProtocol> authentication() const { return authentication_; }

 private:
  ByteVector OwnOptions() const override;
  void Judge(const ControlOption& option, Objections& objections) const override;
  void Adopt(const ControlOptions& options) override;
  void TakeNak(const ControlOption& option) override;
  bool TakeReject(const ControlOption& option) override;
  void ReceiveOther(const ControlPacket& packet) override;

  // Each is zero once the peer has rejected its option.
  uint16_t mru_ = kPppMru;
  uint32_t magic_;
  std::optional<PppProtocol> authentication_;
};

}  // namespace vantrel::update
