#include "platform/graphics/transform.h"

#include <cmath>
#include <numbers>

namespace vantrel {

Transform Transform::Translation(PointF offset) {
  Transform translation;
  translation.offset_ = offset;
  return translation;
}

Transform Transform::Rotation(double degrees, PointF pivot) {
  const double radians = degrees * std::numbers::pi / 180;
  Transform rotation;
  rotation.cos_ = std::cos(radians);
  rotation.sin_ = std::sin(radians);
  return Translation({-pivot.x, -pivot.y}).Then(rotation).Then(Translation(pivot));
}

Transform Transform::Then(const Transform& next) const {
  Transform both;
  both.cos_ = cos_ * next.cos_ - sin_ * next.sin_;
  both.sin_ = sin_ * next.cos_ + cos_ * next.sin_;
  both.offset_ = next.Map(offset_);
  return both;
}

Transform Transform::Inverse() const {
  Transform turn_back;
  turn_back.cos_ = cos_;
  turn_back.sin_ = -sin_;
  return Translation({-offset_.x, -offset_.y}).Then(turn_back);
}

PointF Transform::Map(PointF point) const {
  return {point.x * cos_ - point.y * sin_ + offset_.x, point.x * sin_ + point.y * cos_ + offset_.y};
}

Rect Transform::MapBounds(const Rect& rect) const {
  if (rect.IsEmpty()) return {};
  Rect bounds;
  for (const int y : {rect.y, rect.Bottom()}) {
    for (const int x : {rect.x, rect.Right()}) {
      const PointF corner = Map(ToPointF({x, y}));
      bounds = bounds.Union({static_cast<int>(std::floor(corner.x)), static_cast<int>(std::floor(corner.y)), 1, 1});
    }
  }
  return bounds.Inflated(1);
}

}  // namespace vantrel
