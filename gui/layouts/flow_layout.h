#pragma once

#include <cstdint>
#include <vector>

#include "gui/layouts/measuring_layout.h"
#include "platform/graphics/geometry.h"

namespace vantrel::gui {

// Puts each child on the first free spot, row by row, around the children that are excluded from layout. A hidden
// child keeps its spot, and the content height ends before it.
class CFlowLayout final : public CMeasuringLayout {
 public:
  enum class Corner : uint8_t {
    kTopLeft,
    kBottomRight,  // The last child first, as for the buttons of a dialog.
  };

  void SetStartCorner(Corner corner) { corner_ = corner; }

 private:
  void ArrangeChildren(CView& view) override;
  Point FindFreeSpot(Size child, Size room) const;
  // Where to try next, when `blocker` is in the way of `spot`.
  Point StepAround(const Rect& spot, const Rect& blocker, int room_width) const;

  Corner corner_ = Corner::kTopLeft;
  std::vector<Rect> placed_;  // Kept between arrangements only to spare allocations.
};

}  // namespace vantrel::gui
