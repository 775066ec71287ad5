#pragma once

#include <cstdint>

#include "gui/view/layout.h"

namespace vantrel::gui {

// Lines the visible children up in a column or a row, and leaves their other coordinate alone.
class CLinearLayout final : public CLayout {
 public:
  enum class Direction : uint8_t { kHorizontal, kVertical };

  explicit CLinearLayout(Direction direction = Direction::kVertical) : direction_(direction) {}

  // These take effect when the view is next arranged. Distances are in the screen's pixels.
  void SetOrientation(Direction direction) { direction_ = direction; }
  void SetStartOffset(int offset) { start_offset_ = offset; }
  void SetSpacing(int spacing) { spacing_ = spacing; }

 private:
  void ArrangeChildren(CView& view) override;

  Direction direction_;
  int start_offset_ = 0;
  int spacing_ = 0;
};

}  // namespace vantrel::gui
