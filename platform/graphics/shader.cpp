#include "platform/graphics/shader.h"

#include <algorithm>

namespace vantrel {
namespace {

// The four channels of a pixel, 16 bits apart, which leaves each the room to be weighted or summed 256 times.
using Channels = uint64_t;
constexpr Channels kChannelMask = 0x00FF00FF00FF00FF;
constexpr int kWeightShift = 8;
constexpr unsigned kFullWeight = 1 << kWeightShift;
constexpr int kMaxTaps = 16;

constexpr Channels Spread(uint32_t pixel) { return (Channels{pixel} | Channels{pixel} << 24) & kChannelMask; }
constexpr uint32_t Gather(Channels channels) { return static_cast<uint32_t>(channels | channels >> 24); }

constexpr Channels Mix(Channels from, Channels to, unsigned weight) {
  constexpr Channels kHalves = 0x0080008000800080;
  return (from * (kFullWeight - weight) + to * weight + kHalves) >> kWeightShift & kChannelMask;
}

// Where a position falls between the centres of two neighbouring pixels. Past the last centre, the edge repeats.
struct Between {
  int first;
  int second;
  unsigned weight;
};

Between Locate(Fixed position, int length) {
  const Fixed inside = std::clamp(position - kFixedOne / 2, Fixed{0}, (length - 1) * kFixedOne);
  const int first = FloorOf(inside);
  return {first, std::min(first + 1, length - 1),
          static_cast<unsigned>(inside >> (kFixedShift - kWeightShift)) % kFullWeight};
}

int TapsFor(Fixed scale) { return std::clamp(FloorOf(scale + kFixedOne / 2), 1, kMaxTaps); }

}  // namespace

BitmapShader::BitmapShader(const Bitmap& bitmap, const Rect& source, Size size)
    : bitmap_(bitmap),
      source_(source),
      scale_{source.width * kFixedOne / size.width, source.height * kFixedOne / size.height},
      taps_{TapsFor(scale_.x), TapsFor(scale_.y)} {}

void BitmapShader::Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const {
  const bool shrinks = taps_ != Size{1, 1};
  for (Pixel& pixel : run) {
    const FixedPoint at{start.x * scale_.x >> kFixedShift, start.y * scale_.y >> kFixedShift};
    pixel = shrinks ? Average(at) : Interpolate(at);
    start = {start.x + step.x, start.y + step.y};
  }
}

Pixel BitmapShader::Interpolate(FixedPoint at) const {
  const Between x = Locate(at.x, source_.width);
  const Between y = Locate(at.y, source_.height);
  const auto upper = bitmap_.Run({source_.x, source_.y + y.first}, source_.width);
  const auto lower = bitmap_.Run({source_.x, source_.y + y.second}, source_.width);
  return Gather(Mix(Mix(Spread(upper[x.first]), Spread(upper[x.second]), x.weight),
                    Mix(Spread(lower[x.first]), Spread(lower[x.second]), x.weight), y.weight));
}

Pixel BitmapShader::Average(FixedPoint center) const {
  const FixedPoint gap{scale_.x / taps_.width, scale_.y / taps_.height};
  const FixedPoint first{center.x - (scale_.x - gap.x) / 2, center.y - (scale_.y - gap.y) / 2};
  Channels sum = 0;
  for (int y = 0; y < taps_.height; ++y) {
    for (int x = 0; x < taps_.width; ++x) sum += Spread(Interpolate({first.x + x * gap.x, first.y + y * gap.y}));
  }
  const unsigned count = taps_.width * taps_.height;
  Channels mean = 0;
  for (const int lane : {0, 16, 32, 48})
    mean |= Channels{(static_cast<uint16_t>(sum >> lane) + count / 2) / count} << lane;
  return Gather(mean);
}

GradientShader::GradientShader(const RadialGradient& gradient, Point corner)
    : gradient_(gradient), center_{ToFixed(gradient.center.x - corner.x), ToFixed(gradient.center.y - corner.y)} {}

void GradientShader::Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const {
  for (Pixel& pixel : run) {
    // In 256ths of a pixel, so that the distance over the radius is the weight.
    const int64_t x = (start.x - center_.x) >> (kFixedShift - kWeightShift);
    const int64_t y = (start.y - center_.y) >> (kFixedShift - kWeightShift);
    const unsigned weight = std::min(SquareRoot(x * x + y * y) / gradient_.radius, kFullWeight);
    pixel = Color{Gather(Mix(Spread(gradient_.inner.argb), Spread(gradient_.outer.argb), weight))}.Premultiplied();
    start = {start.x + step.x, start.y + step.y};
  }
}

}  // namespace vantrel
