#pragma once

#include "platform/graphics/geometry.h"

namespace vantrel {

// A rotation followed by a move. It does nothing unless made otherwise.
class Transform {
 public:
  static Transform Translation(PointF offset);

  // Clockwise as seen on the screen.
  static Transform Rotation(double degrees, PointF pivot = {});

  // The transform that applies this one and then `next`.
  Transform Then(const Transform& next) const;
  Transform Inverse() const;

  PointF Map(PointF point) const;

  // Every pixel that the mapped rectangle may touch, its smoothed edge included.
  Rect MapBounds(const Rect& rect) const;

 private:
  double cos_ = 1;
  double sin_ = 0;
  PointF offset_;
};

}  // namespace vantrel
