#pragma once

#include <deque>

#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/result.h"

namespace vantrel::board {

class Board;

// The processor, the memory modules and the chipset that the reference board pretends to carry.
class Inventory {
 public:
  explicit Inventory(Board& board);

 private:
  template <typename Protocol>
  void Install(Protocol& protocol, const EFI_GUID& guid = Protocol::kGuid) {
    IgnoreStatus(
        installed_.emplace_back().Install(nullptr, guid, &protocol),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }
  void ShowDrivesOnChipset();

  PROCESSOR_CLOCK_INFO_PROTOCOL clocks_{3800, 1000, 38000, 2666, 32768};
  PROCESSOR_NAME_PROTOCOL name_{};
  MEMORY_INFO_PROTOCOL modules_{};
  MEMORY_PROFILE_PROTOCOL profiles_{};
  CHIPSET_LINK_PROTOCOL link_{};
  std::deque<DevicePath> drive_paths_;
  std::deque<InstalledProtocol> installed_;
  Event setup_started_;
};

}  // namespace vantrel::board
