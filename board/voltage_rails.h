#pragma once

#include <array>

#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/readout_settings.h"

namespace vantrel::board {

// A reading for each adjustable rail. They stay at their standard voltages.
class VoltageRails {
 public:
  VoltageRails();

 private:
  static constexpr size_t kCount = std::size(settings::kVoltageRails);

  std::array<VOLTAGE_READING_PROTOCOL, kCount> protocols_;
  std::array<InstalledProtocol, kCount> installed_;
};

}  // namespace vantrel::board
