#include "platform/graphics/shader.h"

#include <algorithm>

namespace vantrel {
namespace {

// The four channels of a pixel, 16 bits apart, which leaves each the room to be weighted or summed 256 times.
using Channels = uint64_t;
constexpr Channels kChannelMask = 0x00FF00FF00FF00FF;
constexpr Channels kHalves = 0x0080008000800080;
constexpr int kWeightShift = 8;
constexpr unsigned kFullWeight = 1 << kWeightShift;
constexpr int kMaxTaps = 16;

constexpr Channels Spread(uint32_t pixel) { return (Channels{pixel} | Channels{pixel} << 24) & kChannelMask; }
constexpr uint32_t Gather(Channels channels) { return static_cast<uint32_t>(channels | channels >> 24); }

constexpr Channels Mix(Channels from, Channels to, unsigned weight) {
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

// The mean of `sample` at `taps` places spread evenly over `width` around `center`.
template <typename Sample>
Channels Average(Fixed center, Fixed width, int taps, Sample&& sample) {
  if (taps == 1) return sample(center);
  const Fixed gap = static_cast<uint32_t>(width) / taps;
  // The weights are whole numbers that add up to exactly kFullWeight, so that an opaque picture stays opaque.
  const unsigned share = kFullWeight / taps;
  const int larger_shares = static_cast<int>(kFullWeight % taps);
  Channels sum = kHalves;
  for (int tap = 0; tap < taps; ++tap) {
    sum += sample(center - (width - gap) / 2 + tap * gap) * (tap < larger_shares ? share + 1 : share);
  }
  return sum >> kWeightShift & kChannelMask;
}

}  // namespace

BitmapShader::BitmapShader(const Bitmap& bitmap, const Rect& source, Size size)
    : corner_(bitmap.Run(source.Origin(), source.width).data()),
      stride_(bitmap.Width()),
      source_(source.GetSize()),
      scale_{source.width * kFixedOne / size.width, source.height * kFixedOne / size.height},
      taps_{TapsFor(scale_.x), TapsFor(scale_.y)} {}

void BitmapShader::Shade(FixedPoint start, FixedPoint step, std::span<Pixel> run) const {
  if (step.y == 0) return ShadeAlongRow(start, step.x, run);
  for (Pixel& pixel : run) {
    ShadeAlongRow(start, 0, {&pixel, 1});
    start = {start.x + step.x, start.y + step.y};
  }
}

// Filters down each source column first and then across. Neighbouring pixels share their columns, so that is done
// only once for each.
[[gnu::flatten]] void BitmapShader::ShadeAlongRow(FixedPoint start, Fixed step, std::span<Pixel> run) const {
  const Fixed center_y = start.y * scale_.y >> kFixedShift;
  const auto filter_column = [&](int x) {
    return Average(center_y, scale_.y, taps_.height, [&](Fixed at) {
      const Between y = Locate(at, source_.height);
      return Mix(Spread(corner_[y.first * stride_ + x]), Spread(corner_[y.second * stride_ + x]), y.weight);
    });
  };

  Between columns{-1, -1};
  Channels left = 0;
  Channels right = 0;
  const auto interpolate = [&](Fixed at) {
    const Between x = Locate(at, source_.width);
    if (x.first != columns.first) {
      left = x.first == columns.second ? right : filter_column(x.first);
      right = filter_column(x.second);
      columns = x;
    }
    return Mix(left, right, x.weight);
  };

  for (Pixel& pixel : run) {
    pixel = Gather(Average(start.x * scale_.x >> kFixedShift, scale_.x, taps_.width, interpolate));
    start.x += step;
  }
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
