#include "update/net/ppp/negotiation.h"

namespace vantrel::update {

void Negotiation::Reset() {
  state_ = State::kRequestSent;
  pending_.reset();
}

void Negotiation::Receive(const ControlPacket& packet) {
  if (packet.code == kTerminateRequest) return ReceiveTerminateRequest(packet);
  if (stopped()) return;
  switch (packet.code) {
    case kConfigureRequest: return ReceiveRequest(packet);
    case kConfigureAck:
    case kConfigureNak:
    case kConfigureReject: return ReceiveReply(packet);
    case kTerminateAck:
      if (opened() || state_ == State::kAckReceived) StartOver();
      return;
    default: return ReceiveOther(packet);
  }
}

void Negotiation::Repeat() {
  if (opened() || stopped()) return;
  if (!pending_) return StartOver();
  // Under the same identifier, so that a slow peer's reply to the first one still counts.
  output_.Send(protocol_, kConfigureRequest, *pending_, OwnOptions());
}

void Negotiation::ReceiveOther(const ControlPacket& packet) {
  output_.Send(protocol_, kCodeReject, packet.identifier, output_.Clip(packet.whole));
}

void Negotiation::Stop() {
  if (opened()) output_.Send(protocol_, kTerminateRequest, output_.NextIdentifier());
  state_ = State::kStopped;
}

void Negotiation::ReceiveRequest(const ControlPacket& packet) {
  const auto options = ParseControlOptions(packet.data);
  if (!options) return;
  if (opened()) StartOver();
  const bool agreed = Answer(packet, *options);
  if (state_ != State::kAckReceived) {
    state_ = agreed ? State::kAckSent : State::kRequestSent;
  } else if (agreed) {
    state_ = State::kOpened;
  }
}

bool Negotiation::Answer(const ControlPacket& request, const ControlOptions& options) {
  Objections objections;
  for (const ControlOption& option : options) Judge(option, objections);
  if (objections.naks.size() != 0) {
    output_.Send(protocol_, kConfigureNak, request.identifier, objections.naks.bytes());
    return false;
  }
  if (objections.rejects.size() != 0) {
    output_.Send(protocol_, kConfigureReject, request.identifier, objections.rejects.bytes());
    return false;
  }
  Adopt(options);
  output_.Send(protocol_, kConfigureAck, request.identifier, request.data);
  return true;
}

void Negotiation::ReceiveReply(const ControlPacket& packet) {
  const auto options = ParseControlOptions(packet.data);
  if (!options || pending_ != packet.identifier) return;
  pending_.reset();
  if (packet.code == kConfigureAck) {
    state_ = state_ == State::kAckSent ? State::kOpened : State::kAckReceived;
    return;
  }
  for (const ControlOption& option : *options) {
    if (packet.code == kConfigureNak) {
      TakeNak(option);
    } else if (!TakeReject(option)) {
      return Stop();
    }
  }
  SendRequest();
}

void Negotiation::ReceiveTerminateRequest(const ControlPacket& packet) {
  output_.Send(protocol_, kTerminateAck, packet.identifier, packet.data);
  state_ = opened() || stopped() ? State::kStopped : State::kRequestSent;
}

void Negotiation::StartOver() {
  state_ = State::kRequestSent;
  SendRequest();
}

void Negotiation::SendRequest() {
  pending_ = output_.NextIdentifier();
  output_.Send(protocol_, kConfigureRequest, *pending_, OwnOptions());
}

}  // namespace vantrel::update
