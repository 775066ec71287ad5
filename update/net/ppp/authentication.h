#pragma once

#include "platform/secret_bytes.h"
#include "update/net/ppp/control_packet.h"

namespace vantrel::update {

// Proves our identity by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994).
class Authentication {
 public:
  // Of each credential, kMaxPppoeCredential bytes count.
  Authentication(PppOutput& output, Bytes name, Bytes password);

  // Without a method there is nothing to prove, and we are accepted at once.
  void Start(std::optional<PppProtocol> method);
  void Receive(PppProtocol protocol, const ControlPacket& packet);
  // The peer has been silent for too long. With CHAP it is for the peer to repeat.
  void Repeat();

  bool accepted() const { return verdict_ == Verdict::kAccepted; }
  bool refused() const { return verdict_ == Verdict::kRefused; }
  std::optional<PppProtocol> method() const { return method_; }

 private:
  enum class Verdict { kNone, kAccepted, kRefused };

  void AnswerChallenge(const ControlPacket& challenge);

  PppOutput& output_;
  const SecretBytes name_;
  const SecretBytes password_;
  std::optional<PppProtocol> method_;
  // The identifier of the proof that awaits its verdict.
  std::optional<uint8_t> pending_;
  Verdict verdict_ = Verdict::kNone;
};

}  // namespace vantrel::update
