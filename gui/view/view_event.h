#pragma once

#include <cstdint>

namespace vantrel::gui {

// What an observer of a view can wait for. Join several with `|`.
enum class ViewEvent : uint8_t {
  kX = 1,
  kY = 2,
  kWidth = 4,
  kHeight = 8,
  kContent = 16,
  // These two have no bit of their own, so they also wake the observers of their parts.
  kRaised = kContent | kX,
  kArranged = kContent | kY,
};

constexpr ViewEvent operator|(ViewEvent a, ViewEvent b) {
  return static_cast<ViewEvent>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

constexpr bool Overlap(ViewEvent a, ViewEvent b) { return (static_cast<uint8_t>(a) & static_cast<uint8_t>(b)) != 0; }

}  // namespace vantrel::gui
