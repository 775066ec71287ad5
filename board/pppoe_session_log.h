#pragma once

#include <array>

#include "platform/event.h"
#include "platform/protocols/pppoe_data.h"

namespace vantrel::board {

// Stands where the driver that carries IP inside a PPPoE session would. Like that driver it keeps the record's
// pointer, since the record stays installed and only its contents change; it logs each session that it would carry.
class PppoeSessionLog {
 public:
  PppoeSessionLog();

 private:
  void Look();

  const PPPOE_DATA_PROTOCOL* record_ = nullptr;
  std::array<uint8_t, sizeof(PPPOE_DATA_PROTOCOL)> seen_{};
  Event watch_;
  Event timer_;
};

}  // namespace vantrel::board
