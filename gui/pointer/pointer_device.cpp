#include "gui/pointer/pointer_device.h"
#include "platform/result.h"

namespace vantrel::gui {
namespace {

PointerButton ButtonOf(PointerCode code) {
  switch (code) {
    case PointerCode::kLeftButton: return PointerButton::kLeft;
    case PointerCode::kRightButton: return PointerButton::kRight;
    case PointerCode::kThirdButton: return PointerButton::kThird;
    case PointerCode::kWheelUp: return PointerButton::kWheelUp;
    case PointerCode::kWheelDown: return PointerButton::kWheelDown;
    default: return PointerButton::kNone;
  }
}

}  // namespace

CPointerDevice::CPointerDevice(POINTER_INPUT_PROTOCOL& input, Size screen, CMousePointer& mouse_pointer)
    : input_(input), mouse_pointer_(mouse_pointer) {
  IgnoreStatus(input_.SetRange(&input_, 0, 0, screen.width, screen.height),
               "a device that keeps its own range is still read");
  IgnoreStatus(input_.SetMode(&input_, POINTER_INPUT_PROTOCOL::kNormalMode),
               "a device that keeps its own mode is still read");
  SetPointerStyle(POINTER_INPUT_PROTOCOL::kNormalStyle);
  last_position_ = PollPosition();
  last_code_ = ReadCode();
}

Result<PointerState> CPointerDevice::ReadPointerState() {
  const Point position = PollPosition();
  const bool over_window = mouse_pointer_.HitTestMouseCursor(position);
  const PointerCode code = over_window ? PointerCode::kNone : ReadCode();
  if (!over_window && position == last_position_ && code == last_code_) return EFI_NOT_READY;
  last_position_ = position;
  last_code_ = code;
  return PointerState{position, ButtonOf(code)};
}

void CPointerDevice::Pause() {
  IgnoreStatus(input_.Suspend(&input_), "the device is stopped next, whether or not it could be suspended");
  IgnoreStatus(input_.Stop(&input_), "a device that cannot be stopped has nothing to report while setup is away");
}

void CPointerDevice::Resume() {
  IgnoreStatus(input_.SetMode(&input_, POINTER_INPUT_PROTOCOL::kNormalMode),
               "a device that keeps its own mode is still read");
  IgnoreStatus(input_.Start(&input_), "a device that does not start reports no movement");
}

Point CPointerDevice::PollPosition() {
  uint32_t x = last_position_.x;
  uint32_t y = last_position_.y;
  uint32_t z = 0;
  IgnoreStatus(input_.Poll(&input_), "a device that cannot be polled reports where it last was");
  IgnoreStatus(input_.GetPosition(&input_, &x, &y, &z),
               "a device that cannot be read is taken to stand where it last was");
  return {static_cast<int>(x), static_cast<int>(y)};
}

PointerCode CPointerDevice::ReadCode() {
  PointerCode code = PointerCode::kNone;
  IgnoreStatus(input_.GetEvent(&input_, &code), "a device that cannot be read is taken to have nothing to report");
  return code;
}

}  // namespace vantrel::gui
