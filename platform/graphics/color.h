#pragma once

#include <cstdint>

namespace vantrel {

// 0xAARRGGBB with the colour multiplied by the alpha. In memory that is blue, green, red, alpha: a Blt pixel.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 255;

constexpr uint8_t AlphaOf(Pixel pixel) { return pixel >> 24; }

// a * b / 255, rounded to the nearest.
constexpr uint8_t MultiplyAlpha(uint8_t a, uint8_t b) {
  const unsigned product = a * b + 128U;
  return (product + (product >> 8)) >> 8;
}

// MultiplyAlpha on all four channels, two at a time.
constexpr Pixel ScalePixel(Pixel pixel, uint8_t alpha) {
  constexpr uint32_t kLanes = 0x00FF00FF;
  constexpr uint32_t kHalves = 0x00800080;
  const uint32_t even = (pixel & kLanes) * alpha + kHalves;
  const uint32_t odd = (pixel >> 8 & kLanes) * alpha + kHalves;
  return ((even + (even >> 8 & kLanes)) >> 8 & kLanes) | ((odd + (odd >> 8 & kLanes)) & ~kLanes);
}

// `top` laid over `bottom`.
constexpr Pixel BlendPixel(Pixel bottom, Pixel top) { return top + ScalePixel(bottom, kOpaque - AlphaOf(top)); }

// A colour as people write it: 0xAARRGGBB, not premultiplied.
struct Color {
  uint32_t argb = 0;

  static constexpr Color FromRgb(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = kOpaque) {
    return {uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue};
  }

  constexpr bool operator==(const Color&) const = default;

  constexpr uint8_t Alpha() const { return argb >> 24; }
  constexpr uint8_t Red() const { return argb >> 16; }
  constexpr uint8_t Green() const { return argb >> 8; }
  constexpr uint8_t Blue() const { return argb; }
  constexpr bool IsOpaque() const { return Alpha() == kOpaque; }

  constexpr Color WithAlpha(uint8_t alpha) const { return FromRgb(Red(), Green(), Blue(), alpha); }
  constexpr Pixel Premultiplied() const { return ScalePixel(WithAlpha(kOpaque).argb, Alpha()); }
};

inline constexpr Color kTransparent{0x00000000};
inline constexpr Color kBlack{0xFF000000};
inline constexpr Color kWhite{0xFFFFFFFF};

}  // namespace vantrel
