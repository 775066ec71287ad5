#pragma once

#include <functional>
#include <optional>

#include "platform/bytes.h"

namespace vantrel::update {

inline constexpr uint16_t kPppMru = 1492;
inline constexpr size_t kControlHeaderSize = 4;

enum class PppProtocol : uint16_t { kIp = 0x0021, kIpcp = 0x8021, kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223 };

// The codes of LCP (RFC 1661). IPCP has the first seven.
enum ControlCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

// A packet of LCP, IPCP, PAP or CHAP.
struct ControlPacket {
  uint8_t code = 0;
  uint8_t identifier = 0;
  Bytes data;
  Bytes whole;
};

struct ControlOption {
  uint8_t type = 0;
  Bytes value;
  Bytes whole;
};
using ControlOptions = std::vector<ControlOption>;

// Both give nothing when a length is too short for its own header, or runs past the end.
std::optional<ControlPacket> ParseControlPacket(Bytes bytes);
std::optional<ControlOptions> ParseControlOptions(Bytes data);

// The way out for the protocols of one session, which share one series of identifiers.
class PppOutput {
 public:
  // `send` takes the protocol field and the packet.
  explicit PppOutput(std::function<void(Bytes)> send) : send_(std::move(send)) {}

  uint8_t NextIdentifier() { return ++identifier_; }
  // Data that no frame can hold is not sent.
  void Send(PppProtocol protocol, uint8_t code, uint8_t identifier, Bytes data = {}) const;
  // As much of a rejected packet as the peer takes back.
  Bytes Clip(Bytes rejected) const;
  void SetPeerMru(uint16_t mru);

 private:
  std::function<void(Bytes)> send_;
  uint8_t identifier_ = 0;
  uint16_t peer_mru_ = kPppMru;
};

}  // namespace vantrel::update
