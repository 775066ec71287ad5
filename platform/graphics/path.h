#pragma once

#include <span>
#include <vector>

#include "platform/graphics/geometry.h"

namespace vantrel {

// An outline of straight lines, in one or more pieces. Where closed pieces overlap, they cut a hole in each other.
class Path {
 public:
  enum class Step { kMove, kLine, kClose };

  struct Vertex {
    Step step;
    PointF point;
  };

  // Starts a new piece.
  Path& MoveTo(PointF point);
  // Starts the first piece if there is none.
  Path& LineTo(PointF point);
  Path& Close();

  // Each adds a closed piece; an empty shape adds nothing.
  Path& AddRect(const Rect& rect);
  Path& AddRoundRect(const Rect& rect, int radius);
  Path& AddCircle(PointF center, double radius);

  std::span<const Vertex> Vertices() const { return vertices_; }

 private:
  // Rounds the corners of the box whose corners are the centres of the four arcs.
  Path& AddArcsAround(PointF top_left, PointF bottom_right, double radius);

  std::vector<Vertex> vertices_;
};

// The radius that the corners of `rect` get when `radius` is asked for: they may meet, but not overlap.
constexpr int FitCornerRadius(const Rect& rect, int radius) {
  return std::max(0, std::min({radius, rect.width / 2, rect.height / 2}));
}

// The rows of `rect` that its rounded corners leave whole, which a fill of it covers from edge to edge.
constexpr Rect RowsBetweenCorners(const Rect& rect, int radius) {
  const int corner = FitCornerRadius(rect, radius);
  return {rect.x, rect.y + corner, rect.width, rect.height - 2 * corner};
}

// The larger of the rows and the columns that the rounded corners of `rect` leave whole, which a fill covers from
// edge to edge: of a wide, low bar or field, the columns leave the least of it out.
constexpr Rect WholePartBetweenCorners(const Rect& rect, int radius) {
  const Rect rows = RowsBetweenCorners(rect, radius);
  const int corner = FitCornerRadius(rect, radius);
  const Rect columns{rect.x + corner, rect.y, rect.width - 2 * corner, rect.height};
  return columns.width * columns.height > rows.width * rows.height ? columns : rows;
}

}  // namespace vantrel
