#pragma once

#include "update/net/ppp/pppoe_frame.h"

namespace vantrel::update {

// Gets a session from an access concentrator, for the service "BIOS" or else for any, and keeps it until either side
// ends it.
class PppoeDiscovery {
 public:
  enum class State { kIdle, kPadiSent, kPadrSent, kSession, kFailed };

  PppoeDiscovery(MacAddress own, const FrameSink& send) : own_(own), send_(send) {}

  void Start();
  // A discovery frame that is addressed to us.
  void Receive(const PppoeFrame& frame);
  // Repeats the request that is unanswered, or gives up.
  void Tick();
  void Terminate();

  // Whether the frame comes from our concentrator, in our session.
  bool InSession(const PppoeFrame& frame) const;

  State state() const { return state_; }
  bool searching() const { return state_ == State::kPadiSent || state_ == State::kPadrSent; }
  const MacAddress& own() const { return own_; }
  const MacAddress& server() const { return server_; }
  uint16_t session_id() const { return session_id_; }

 private:
  struct Tags;

  void ReceiveOffer(const PppoeFrame& frame, const Tags& tags);
  void ReceiveConfirmation(const PppoeFrame& frame, const Tags& tags);
  void Ask(State state);
  void SendRequest();
  void Send(PppoeCode code, Bytes tags) const;

  const MacAddress own_;
  const FrameSink& send_;
  State state_ = State::kIdle;
  MacAddress server_{};
  uint16_t session_id_ = 0;
  uint32_t host_uniq_ = 0;
  int retries_ = 0;
  // Once no concentrator has offered the service "BIOS": any service, by the empty name.
  bool any_service_ = false;
  std::optional<ByteVector> cookie_;
};

}  // namespace vantrel::update
