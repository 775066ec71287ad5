#pragma once

#include <span>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/fixed_point.h"

namespace vantrel {

// Gives each place in a rectangle its colour. It is how a Canvas draws all that is neither flat nor a plain copy.
class Shader {
 public:
  // Fills `run` with the colours at `start`, `start + step` and so on, measured from the rectangle's corner.
  virtual void Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const = 0;

 protected:
  ~Shader() = default;
};

// A part of a bitmap, stretched to `size`: interpolated where it grows and averaged where it shrinks.
class BitmapShader final : public Shader {
 public:
  // `source` lies within the bitmap, and neither it nor `size` is empty.
  BitmapShader(const Bitmap& bitmap, const Rect& source, Size size);

  void Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const override;

 private:
  void ShadeAlongRow(FixedPoint start, Fixed step, std::span<Pixel> run) const;

  const Pixel* corner_;
  ptrdiff_t stride_;
  Size source_;
  FixedPoint scale_;  // Source pixels to a drawn pixel.
  Size taps_;         // Samples taken for a drawn pixel.
};

// `inner` at the centre, changing evenly to `outer` at the radius and beyond.
struct RadialGradient {
  PointF center;
  int radius = 0;
  Color inner;
  Color outer;
};

class GradientShader final : public Shader {
 public:
  // The radius is positive. `corner` is that of the rectangle, in the gradient's coordinates.
  GradientShader(const RadialGradient& gradient, Point corner);

  void Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const override;

 private:
  RadialGradient gradient_;
  FixedPoint center_;
};

}  // namespace vantrel
