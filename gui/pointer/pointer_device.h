#pragma once

#include "gui/pointer/mouse_pointer.h"
#include "gui/runtime/pointer_source.h"
#include "platform/protocols/pointer_input.h"
#include "platform/result.h"

namespace vantrel::gui {

// The board's mouse, as the loop reads it. Its input runs from the constructor to the destructor.
class CPointerDevice final : public CPointerSource {
 public:
  CPointerDevice(POINTER_INPUT_PROTOCOL& input, Size screen, CMousePointer& mouse_pointer);
  CPointerDevice(const CPointerDevice&) = delete;
  CPointerDevice& operator=(const CPointerDevice&) = delete;
  ~CPointerDevice() {
    IgnoreStatus(input_.Stop(&input_), "a device that cannot be stopped on the way out has no one left to tell");
  }

  // Over the on-screen keyboard it reports no button: those clicks are the keyboard's.
  Result<PointerState> ReadPointerState() override;
  void Serve() override { IgnoreStatus(input_.Serve(&input_), "the device serves itself again at the next pass"); }

  // Before a boot or a launch, and after it has returned.
  void Pause();
  void Resume();
  // Timed refreshes wait while this is true.
  bool IsBusy() const { return input_.IsBusy(&input_) != 0; }
  void SetPointerStyle(uint32_t style) {
    IgnoreStatus(input_.SetPointerStyle(&input_, style), "a device that keeps its own style still points");
  }

 private:
  Point PollPosition();
  PointerCode ReadCode();

  POINTER_INPUT_PROTOCOL& input_;
  CMousePointer& mouse_pointer_;
  Point last_position_;
  PointerCode last_code_ = PointerCode::kNone;
};

}  // namespace vantrel::gui
