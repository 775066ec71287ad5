#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vantrel::gui {

enum class Axes : uint8_t { kX, kY, kBoth };

constexpr bool HasX(Axes axes) { return axes != Axes::kY; }
constexpr bool HasY(Axes axes) { return axes != Axes::kX; }

// The values that a coordinate may take: any, unless said otherwise.
struct Range {
  int min = INT_MIN;
  int max = INT_MAX;

  // The maximum wins where the two cross, which pins content that is shorter than its viewport to the start.
  constexpr int Clamp(int value) const { return std::min(std::max(value, min), max); }
};

// How a drag may change a view's position, or its size.
struct DragLimits {
  Axes axes = Axes::kBoth;
  Range x;
  Range y;
};

}  // namespace vantrel::gui
