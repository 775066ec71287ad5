#include "update/net/ppp/ppp_session.h"

#include "platform/byte_reader.h"

namespace vantrel::update {
namespace {

constexpr int kRepeatTicks = 6;
constexpr int kLimitTicks = 60;
constexpr uint8_t kCompressedIp = 0x21;

}  // namespace

PppSession::PppSession(std::function<void(Bytes)> send, Bytes name, Bytes password, uint32_t nonce)
    : output_(std::move(send)), lcp_(output_, nonce), authentication_(output_, name, password) {}

void PppSession::Start() {
  if (phase_ != Phase::kNotStarted) return;
  Enter(Phase::kLink);
  lcp_.Open();
  Advance();
}

void PppSession::Receive(Bytes payload) {
  ByteReader in(payload);
  const auto protocol = static_cast<PppProtocol>(in.BigU16());
  // IP is for the driver that reads the session record.
  if (!in.Ok() || payload[0] == kCompressedIp || protocol == PppProtocol::kIp || failure_ != Failure::kNone) return;
  if (protocol != PppProtocol::kLcp && protocol != PppProtocol::kPap && protocol != PppProtocol::kChap &&
      protocol != PppProtocol::kIpcp) {
    return lcp_.RejectProtocol(payload);
  }
  if (const auto packet = ParseControlPacket(in.Rest())) Dispatch(protocol, *packet);
  if (phase_ != Phase::kNotStarted) Advance();
}

void PppSession::Dispatch(PppProtocol protocol, const ControlPacket& packet) {
  if (protocol == PppProtocol::kLcp) return lcp_.Receive(packet);
  if (protocol != PppProtocol::kIpcp) {
    // A CHAP peer may challenge again at any time.
    if (phase_ >= Phase::kAuthentication) authentication_.Receive(protocol, packet);
  } else if (phase_ == Phase::kNetwork) {
    ipcp_.Receive(packet);
  }
}

void PppSession::Tick() {
  if (phase_ == Phase::kNotStarted || failure_ != Failure::kNone) return;
  if (opened()) {
    ticks_unopened_ = 0;
  } else if (++ticks_unopened_ >= kLimitTicks) {
    failure_ = FailureOf(phase_);
  } else if (++ticks_in_phase_ % kRepeatTicks == 0) {
    if (phase_ == Phase::kLink) lcp_.Repeat();
    if (phase_ == Phase::kAuthentication) authentication_.Repeat();
    if (phase_ == Phase::kNetwork) ipcp_.Repeat();
  }
}

void PppSession::Advance() {
  if (lcp_.stopped()) failure_ = Failure::kLcp;
  if (!lcp_.opened()) {
    if (phase_ != Phase::kLink) Enter(Phase::kLink);
    return;
  }
  if (phase_ == Phase::kLink) {
    Enter(Phase::kAuthentication);
    authentication_.Start(lcp_.authentication());
  }
  if (authentication_.refused()) failure_ = FailureOf(Phase::kAuthentication);
  if (phase_ == Phase::kAuthentication && authentication_.accepted()) {
    Enter(Phase::kNetwork);
    ipcp_.Reset();
    ipcp_.Open();
  }
  // A peer that acknowledges 0.0.0.0 has given us no address.
  if (ipcp_.stopped() || (opened() && addresses().local == EFI_IPv4_ADDRESS{})) failure_ = Failure::kIpcp;
}

void PppSession::Enter(Phase phase) {
  phase_ = phase;
  ticks_in_phase_ = 0;
}

PppSession::Failure PppSession::FailureOf(Phase phase) const {
  if (phase == Phase::kLink) return Failure::kLcp;
  if (phase == Phase::kNetwork) return Failure::kIpcp;
  return authentication_.method() == PppProtocol::kPap ? Failure::kPap : Failure::kChap;
}

}  // namespace vantrel::update
