#pragma once

#include "platform/byte_writer.h"
#include "update/net/ppp/control_packet.h"

namespace vantrel::update {

// The option negotiation of RFC 1661, which LCP and IPCP share. A subclass knows the options.
class Negotiation {
 public:
  Negotiation(PppProtocol protocol, PppOutput& output) : output_(output), protocol_(protocol) {}
  virtual ~Negotiation() = default;

  // Sends our first request. The peer's is answered before that too.
  void Open() { SendRequest(); }
  // Forgets what was agreed, for the layer below has gone down.
  void Reset();
  void Receive(const ControlPacket& packet);
  // The peer has been silent for too long.
  void Repeat();

  bool opened() const { return state_ == State::kOpened; }
  bool stopped() const { return state_ == State::kStopped; }

 protected:
  // The options of a request that we cannot acknowledge.
  struct Objections {
    ByteWriter naks;
    ByteWriter rejects;
  };

  virtual ByteVector OwnOptions() const = 0;
  virtual void Judge(const ControlOption& option, Objections& objections) const = 0;
  // The peer's request, which we acknowledge.
  virtual void Adopt(const ControlOptions& options) = 0;
  virtual void TakeNak(const ControlOption& option) = 0;
  // False when there is no link without the option.
  virtual bool TakeReject(const ControlOption& option) = 0;
  // Any code but those of configuration and termination.
  virtual void ReceiveOther(const ControlPacket& packet);

  void Stop();
  PppOutput& output() const { return output_; }

 private:
  enum class State { kStopped, kRequestSent, kAckReceived, kAckSent, kOpened };

  void ReceiveRequest(const ControlPacket& packet);
  void ReceiveReply(const ControlPacket& packet);
  void ReceiveTerminateRequest(const ControlPacket& packet);
  bool Answer(const ControlPacket& request, const ControlOptions& options);
  void StartOver();
  void SendRequest();

  PppOutput& output_;
  const PppProtocol protocol_;
  State state_ = State::kRequestSent;
  // The identifier of the request that awaits its reply. Late and doubled replies do not match it.
  std::optional<uint8_t> pending_;
};

}  // namespace vantrel::update
