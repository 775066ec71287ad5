#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/bytes.h"

namespace vantrel::update {

using MacAddress = std::array<uint8_t, 6>;

inline constexpr uint16_t kDiscoveryEtherType = 0x8863;
inline constexpr uint16_t kSessionEtherType = 0x8864;
inline constexpr uint8_t kPppoeVersionAndType = 0x11;
inline constexpr size_t kMaxPppoePayload = 1494;

enum class PppoeCode : uint8_t { kData = 0, kPado = 0x07, kPadi = 0x09, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7 };

// An Ethernet frame of either PPPoE stage (RFC 2516).
struct PppoeFrame {
  MacAddress destination{};
  MacAddress source{};
  uint16_t ether_type = 0;
  PppoeCode code = PppoeCode::kData;
  uint16_t session_id = 0;
  Bytes payload;
};

// Takes a whole Ethernet frame, whose bytes last only for the call.
using FrameSink = std::function<void(Bytes frame)>;

// Nothing for other traffic, and for a frame that claims more than it holds. Ethernet padding is left out.
std::optional<PppoeFrame> ParsePppoeFrame(Bytes bytes);
ByteVector BuildPppoeFrame(const PppoeFrame& frame);

}  // namespace vantrel::update
