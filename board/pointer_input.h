#pragma once

#include <array>
#include <functional>

#include "platform/graphics/geometry.h"
#include "platform/protocol.h"
#include "platform/protocols/pointer_input.h"

namespace vantrel::board {

// The pointer protocol. A device, or a test, reports to it. Each Poll takes one reading from a queue, so no click or
// wheel step is lost however slowly the reader polls; only moves are merged.
class PointerInput {
 public:
  PointerInput();

  // The position, in the pixels of Range(), and the button that is held. May be called from a notification.
  void Report(Point position, PointerCode button);
  // One step: kWheelUp or kWheelDown.
  void ReportWheel(PointerCode direction);

  const Rect& Range() const { return range_; }
  // Whether every report has been polled.
  bool IsDrained() const { return count_ == 0; }

  // Tells the device when input starts and stops.
  std::function<void(bool running)> on_running;

 private:
  using Protocol = POINTER_INPUT_PROTOCOL;
  using Bound = BoundProtocol<Protocol, PointerInput>;

  struct Slots;
  struct Reading {
    bool operator==(const Reading&) const = default;

    Point position;
    PointerCode code = PointerCode::kNone;
  };
  static constexpr size_t kQueueSize = 128;

  void Push(Reading reading);
  EFI_STATUS Poll();
  EFI_STATUS SetRange(const Rect& range);
  EFI_STATUS SetRunning(bool running);

  Rect range_;
  bool running_ = false;
  Reading current_;  // The last one polled.
  Reading newest_;   // The last one reported.
  bool newest_is_move_ = false;
  std::array<Reading, kQueueSize> queue_;
  size_t head_ = 0;
  size_t count_ = 0;
  Bound bound_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
