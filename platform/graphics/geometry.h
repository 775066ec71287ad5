#pragma once

#include <algorithm>

namespace vantrel {

// A pixel position; y grows downwards.
struct Point {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const Point&) const = default;
  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr Point operator-() const { return {-x, -y}; }
};

// A position between pixels. The pixel (0, 0) has its centre at (0.5, 0.5).
struct PointF {
  double x = 0;
  double y = 0;
};

constexpr PointF ToPointF(Point point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }

struct Size {
  int width = 0;
  int height = 0;

  constexpr bool operator==(const Size&) const = default;
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// The pixels from (x, y) up to, but without, (Right(), Bottom()).
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  static constexpr Rect At(Point origin, Size size) { return {origin.x, origin.y, size.width, size.height}; }
  static constexpr Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }

  constexpr bool operator==(const Rect&) const = default;

  constexpr int Right() const { return x + width; }
  constexpr int Bottom() const { return y + height; }
  constexpr Point Origin() const { return {x, y}; }
  constexpr Point Center() const { return {x + width / 2, y + height / 2}; }
  constexpr Size GetSize() const { return {width, height}; }
  constexpr bool IsEmpty() const { return GetSize().IsEmpty(); }

  constexpr bool Contains(Point point) const {
    return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
  }
  constexpr bool Contains(const Rect& other) const {
    return other.x >= x && other.Right() <= Right() && other.y >= y && other.Bottom() <= Bottom();
  }
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr Rect Translated(Point offset) const { return At(Origin() + offset, GetSize()); }

  // Grown by `margin` on every side; a negative margin shrinks it.
  constexpr Rect Inflated(int margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }

  // All zero when the two share no pixel.
  constexpr Rect Intersection(const Rect& other) const {
    const Rect shared = FromEdges(std::max(x, other.x), std::max(y, other.y), std::min(Right(), other.Right()),
                                  std::min(Bottom(), other.Bottom()));
    return shared.IsEmpty() ? Rect{} : shared;
  }

  // The smallest rectangle around both. An empty one adds nothing, wherever it lies.
  constexpr Rect Union(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return FromEdges(std::min(x, other.x), std::min(y, other.y), std::max(Right(), other.Right()),
                     std::max(Bottom(), other.Bottom()));
  }
};

}  // namespace vantrel
