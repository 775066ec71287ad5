#pragma once

#include <map>

#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"

namespace vantrel::board {

class Board;

// Temperatures, voltages and fan speeds that wander a little, as real ones do.
class Sensors {
 public:
  explicit Sensors(Board& board);

  // Holds a sensor at one reading.
  void Force(uint16_t sensor, int32_t reading) { forced_[sensor] = reading; }
  int32_t Read(uint16_t sensor);

 private:
  using Bound = BoundProtocol<HARDWARE_MONITOR_PROTOCOL, Sensors>;

  static int32_t EFIAPI ReadSlot(HARDWARE_MONITOR_PROTOCOL* self, uint16_t sensor);
  int32_t Noise(int32_t amplitude);
  void UpdateMonitorForm(Board& board);

  Board& board_;
  Bound monitor_{{ReadSlot, ReadSlot, ReadSlot}, this};
  InstalledProtocol installed_;
  std::map<uint16_t, int32_t> forced_;
  uint32_t noise_ = 1;
};

}  // namespace vantrel::board
