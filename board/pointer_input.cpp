#include "board/pointer_input.h"

#include <algorithm>

#include "platform/event.h"
#include "platform/result.h"

namespace vantrel::board {

struct PointerInput::Slots {
  static EFI_STATUS EFIAPI Poll(Protocol* self) { return Bound::OwnerOf(self).Poll(); }
  static EFI_STATUS EFIAPI Start(Protocol* self) { return Bound::OwnerOf(self).SetRunning(true); }
  static EFI_STATUS EFIAPI Stop(Protocol* self) { return Bound::OwnerOf(self).SetRunning(false); }
  static EFI_STATUS EFIAPI Serve(Protocol*) { return EFI_SUCCESS; }
  // There is one mode, and the driver draws the pointer itself.
  static EFI_STATUS EFIAPI Accept(Protocol*, uint32_t) { return EFI_SUCCESS; }
  static uint8_t EFIAPI IsBusy(Protocol* self) { return Bound::OwnerOf(self).current_.code != PointerCode::kNone; }

  static EFI_STATUS EFIAPI SetRange(Protocol* self, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    return Bound::OwnerOf(self).SetRange(Rect::FromEdges(left, top, right, bottom));
  }

  static EFI_STATUS EFIAPI GetPosition(Protocol* self, uint32_t* x, uint32_t* y, uint32_t* z) {
    const Point position = Bound::OwnerOf(self).current_.position;
    *x = position.x;
    *y = position.y;
    *z = 0;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetEvent(Protocol* self, PointerCode* code) {
    *code = Bound::OwnerOf(self).current_.code;
    return EFI_SUCCESS;
  }
};

PointerInput::PointerInput()
    : bound_{{.Revision = 1,
              .Poll = Slots::Poll,
              .SetRange = Slots::SetRange,
              .Start = Slots::Start,
              .Suspend = Slots::Stop,
              .GetPosition = Slots::GetPosition,
              .SetMode = Slots::Accept,
              .GetEvent = Slots::GetEvent,
              .Stop = Slots::Stop,
              .SetPointerStyle = Slots::Accept,
              .IsBusy = Slots::IsBusy,
              .Serve = Slots::Serve},
             this} {
  IgnoreStatus(installed_.Install(nullptr, &bound_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

void PointerInput::Report(Point position, PointerCode button) {
  if (!running_) return;
  position = {std::clamp(position.x, range_.x, range_.Right() - 1),
              std::clamp(position.y, range_.y, range_.Bottom() - 1)};
  // The move comes first, so that a press lands on what is under the pointer by then.
  Push({position, newest_.code});
  Push({position, button});
}

void PointerInput::ReportWheel(PointerCode direction) {
  // A reading has one code, and a wheel step would read as the release of a held button.
  if (!running_ || newest_.code != PointerCode::kNone) return;
  Push({newest_.position, direction});
  Push({newest_.position, PointerCode::kNone});
}

void PointerInput::Push(Reading reading) {
  if (reading == newest_) return;
  const bool is_move = reading.code == newest_.code;
  const bool replaces_last = count_ == kQueueSize || (count_ > 0 && is_move && newest_is_move_);
  if (!replaces_last) ++count_;
  queue_[(head_ + count_ - 1) % kQueueSize] = newest_ = reading;
  newest_is_move_ = is_move;
}

EFI_STATUS PointerInput::Poll() {
  const RaisedPriority hold_reports(TPL_NOTIFY);
  if (count_ == 0) return EFI_NOT_READY;
  current_ = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  --count_;
  return EFI_SUCCESS;
}

// A run of the setup starts with this call, also after the one before it has stopped the input.
EFI_STATUS PointerInput::SetRange(const Rect& range) {
  if (range.IsEmpty()) return EFI_INVALID_PARAMETER;
  IgnoreStatus(SetRunning(false), "the input is started again at once with the new range");
  range_ = range;
  current_.position = range.Center();
  return SetRunning(true);
}

EFI_STATUS PointerInput::SetRunning(bool running) {
  if (running && range_.IsEmpty()) return EFI_NOT_READY;
  if (running == running_) return EFI_SUCCESS;
  {
    const RaisedPriority hold_reports(TPL_NOTIFY);
    count_ = 0;
    current_.code = PointerCode::kNone;
    newest_ = current_;
    running_ = running;
  }
  if (on_running) on_running(running);
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
