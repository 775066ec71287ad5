/*
 * Builds outlines by appending steps to one list of vertices, with curves broken into short lines.
 * Rounded boxes and circles share AddArcsAround; a circle is a box whose four arc centres
 * coincide.
 */
#include "platform/graphics/path.h"

#include "platform/graphics/transform.h"

namespace vantrel {

Path& Path::MoveTo(PointF point) {
  vertices_.push_back({Step::kMove, point});
  return *this;
}

Path& Path::LineTo(PointF point) {
  vertices_.push_back({vertices_.empty() ? Step::kMove : Step::kLine, point});
  return *this;
}

Path& Path::Close() {
  vertices_.push_back({Step::kClose, {}});
  return *this;
}

Path& Path::AddRect(const Rect& rect) {
  if (rect.IsEmpty()) return *this;
  return MoveTo(ToPointF(rect.Origin()))
      .LineTo(ToPointF({rect.Right(), rect.y}))
      .LineTo(ToPointF({rect.Right(), rect.Bottom()}))
      .LineTo(ToPointF({rect.x, rect.Bottom()}))
      .Close();
}

Path& Path::AddRoundRect(const Rect& rect, int radius) {
  // A 10 by 40 box asked for radius 20 gets 5, so the arc centres never cross.
  radius = FitCornerRadius(rect, radius);
  if (radius == 0) return AddRect(rect);
  const Rect centers = rect.Inflated(-radius);
  return AddArcsAround(ToPointF(centers.Origin()), ToPointF({centers.Right(), centers.Bottom()}), radius);
}

Path& Path::AddCircle(PointF center, double radius) {
  return radius > 0 ? AddArcsAround(center, center, radius) : *this;
}

Path& Path::AddArcsAround(PointF top_left, PointF bottom_right, double radius) {
  // Enough to stay within a fifth of a pixel of the arc up to a radius of 150.
  constexpr int kLinesPerArc = 16;
  const Transform turn = Transform::Rotation(90.0 / kLinesPerArc);
  // The spoke points left and keeps turning through all four arcs, 16 turns of 5.625 degrees each.
  PointF spoke{-radius, 0};
  MoveTo({top_left.x - radius, bottom_right.y});
  for (const PointF center : {top_left, {bottom_right.x, top_left.y}, bottom_right, {top_left.x, bottom_right.y}}) {
    for (int line = 0; line <= kLinesPerArc; ++line) {
      // Each arc starts with the spoke where the last one left it, so its first line draws the
      // straight side between two corners.
      if (line > 0) spoke = turn.Map(spoke);
      LineTo({center.x + spoke.x, center.y + spoke.y});
    }
  }
  return Close();
}

}  // namespace vantrel
