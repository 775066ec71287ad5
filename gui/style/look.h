#pragma once

#include <cstdint>

#include "platform/graphics/color.h"

namespace vantrel::gui {

// The five states that every control can show.
enum class Look : uint8_t { kNormal, kFocus, kDisabled, kHover, kHoverFocus };

// One of something for each look.
template <typename T>
struct PerLook {
  T normal{};
  T focus{};
  T disabled{};
  T hover{};
  T hover_focus{};

  constexpr const T& operator[](Look look) const { return this->*kMembers[static_cast<int>(look)]; }
  constexpr T& operator[](Look look) { return this->*kMembers[static_cast<int>(look)]; }

  static constexpr T PerLook::*kMembers[] = {&PerLook::normal, &PerLook::focus, &PerLook::disabled, &PerLook::hover,
                                             &PerLook::hover_focus};
};

inline constexpr Look kAllLooks[] = {Look::kNormal, Look::kFocus, Look::kDisabled, Look::kHover, Look::kHoverFocus};

// A look without a colour of its own keeps the one that is showing.
using LookColours = PerLook<Color>;

constexpr bool IsSet(Color colour) { return colour != kTransparent; }
constexpr Color OrElse(Color colour, Color fallback) { return IsSet(colour) ? colour : fallback; }

}  // namespace vantrel::gui
