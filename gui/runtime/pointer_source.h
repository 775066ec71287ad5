#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/result.h"

namespace vantrel::gui {

// A report names one button or wheel step at most.
enum class PointerButton : uint8_t { kNone, kLeft, kRight, kThird, kWheelUp, kWheelDown };

struct PointerState {
  Point position;
  PointerButton button = PointerButton::kNone;

  bool operator==(const PointerState&) const = default;
};

// Where the loop gets the pointer from.
class CPointerSource {
 public:
  // Fails, with EFI_NOT_READY as a rule, when there is nothing new.
  virtual Result<PointerState> ReadPointerState() = 0;
  // The device's turn, at the end of each pass of the main loop.
  virtual void Serve() {}

 protected:
  ~CPointerSource() = default;
};

}  // namespace vantrel::gui
