#include "board/pointer_input.h"

#include <algorithm>

#include "platform/event.h"

namespace vantrel::board {

PointerInput::PointerInput() { installed_.Install(nullptr, &bound_.table); }

POINTER_INPUT_PROTOCOL PointerInput::MakeTable() {
  const auto stop = [](Protocol* self) EFIAPI { return Bound::OwnerOf(self).SetRunning(false); };
  // There is one mode, and the driver draws the pointer itself.
  const auto accept = [](Protocol*, uint32_t) EFIAPI { return EFI_SUCCESS; };

  Protocol table{.Revision = 1, .Suspend = stop, .SetMode = accept, .Stop = stop, .SetPointerStyle = accept};
  table.Start = [](Protocol* self) EFIAPI { return Bound::OwnerOf(self).SetRunning(true); };
  table.Poll = [](Protocol* self) EFIAPI { return Bound::OwnerOf(self).Poll(); };
  table.Serve = [](Protocol*) EFIAPI { return EFI_SUCCESS; };
  table.SetRange = [](Protocol* self, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) EFIAPI {
    return Bound::OwnerOf(self).SetRange(Rect::FromEdges(left, top, right, bottom));
  };
  table.GetPosition = [](Protocol* self, uint32_t* x, uint32_t* y, uint32_t* z) EFIAPI {
    const Point position = Bound::OwnerOf(self).current_.position;
    *x = position.x;
    *y = position.y;
    *z = 0;
    return EFI_SUCCESS;
  };
  table.GetEvent = [](Protocol* self, PointerCode* code) EFIAPI {
    *code = Bound::OwnerOf(self).current_.code;
    return EFI_SUCCESS;
  };
  table.IsBusy = [](Protocol* self) EFIAPI {
    return static_cast<uint8_t>(Bound::OwnerOf(self).current_.code != PointerCode::kNone);
  };
  return table;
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
  SetRunning(false);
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
