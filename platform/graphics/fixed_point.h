#pragma once

#include <bit>
#include <cstdint>

// Work done for each pixel is all in integers: an emulated processor takes far longer over floating point.

namespace vantrel {

// A number with 16 binary places.
using Fixed = int64_t;
inline constexpr int kFixedShift = 16;
inline constexpr Fixed kFixedOne = Fixed{1} << kFixedShift;

constexpr Fixed ToFixed(double value) { return static_cast<Fixed>(value * kFixedOne + (value < 0 ? -0.5 : 0.5)); }
constexpr int FloorOf(Fixed value) { return static_cast<int>(value >> kFixedShift); }

struct FixedPoint {
  Fixed x = 0;
  Fixed y = 0;
};

// Rounded down. Each step divides, so a caller that knows a bound above the root, no smaller than it, starts there.
constexpr uint32_t SquareRoot(uint64_t value, uint64_t above) {
  if (value == 0) return 0;
  uint64_t root = above;
  for (uint64_t next = 0; (next = (root + value / root) / 2) < root;) root = next;
  return static_cast<uint32_t>(root);
}
constexpr uint32_t SquareRoot(uint64_t value) {
  return SquareRoot(value, uint64_t{1} << (std::bit_width(value) + 1) / 2);
}

}  // namespace vantrel
