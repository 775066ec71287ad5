#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/graphics/geometry.h"

namespace vantrel::gui {

// The parts of the screen that wait to be repainted, as rectangles that never overlap.
class CDirtyRegion {
 public:
  // Beyond this many, the whole screen is taken.
  static constexpr size_t kMaxRects = 40;

  explicit CDirtyRegion(const Rect& screen) : screen_(screen) {}

  void Add(const Rect& rect);
  void Clear() { count_ = 0; }

  bool IsEmpty() const { return count_ == 0; }
  // Whether repainting what waits would repaint all of `rect` too.
  bool Covers(const Rect& rect) const;
  bool IsWholeScreen() const { return count_ == 1 && rects_[0] == screen_; }
  std::span<const Rect> rects() const { return std::span(rects_).first(count_); }

 private:
  Rect screen_;
  std::array<Rect, kMaxRects> rects_;
  size_t count_ = 0;
};

}  // namespace vantrel::gui
