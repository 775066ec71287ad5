#include "gui/pointer/pointer_device.h"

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

CPointerDevice::CPointerDevice(POINTER_INPUT_PROTOCOL& input, Size screen, MousePointer& mouse_pointer)
    : input_(input), mouse_pointer_(mouse_pointer) {
  input_.SetRange(&input_, 0, 0, screen.width, screen.height);
  input_.SetMode(&input_, POINTER_INPUT_PROTOCOL::kNormalMode);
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
  input_.Suspend(&input_);
  input_.Stop(&input_);
}

void CPointerDevice::Resume() {
  input_.SetMode(&input_, POINTER_INPUT_PROTOCOL::kNormalMode);
  input_.Start(&input_);
}

Point CPointerDevice::PollPosition() {
  uint32_t x = last_position_.x;
  uint32_t y = last_position_.y;
  uint32_t z = 0;
  input_.Poll(&input_);
  input_.GetPosition(&input_, &x, &y, &z);
  return {static_cast<int>(x), static_cast<int>(y)};
}

PointerCode CPointerDevice::ReadCode() {
  PointerCode code = PointerCode::kNone;
  input_.GetEvent(&input_, &code);
  return code;
}

}  // namespace vantrel::gui
