#include "platform/graphics/jpeg_transform.h"

#include <algorithm>

namespace vantrel {
namespace {

constexpr int kFractionBits = 14;
// Kept below the point through both passes. The larger factors would blow rounding errors up into a visible pattern.
constexpr int kGuardBits = 5;

using WideBlock = std::array<int, kJpegBlockSize>;

// kN is 1 / (2 cos(N pi / 16)).
constexpr int64_t k1 = 8352;
constexpr int64_t k2 = 8867;
constexpr int64_t k3 = 9852;
constexpr int64_t k4 = 11585;
constexpr int64_t k5 = 14745;
constexpr int64_t k6 = 21407;
constexpr int64_t k7 = 41990;

constexpr int kRedPerCr = 23400;
constexpr int kGreenPerCb = 5638;
constexpr int kGreenPerCr = 11700;
constexpr int kBluePerCb = 28190;

constexpr int Times(int value, int64_t factor) { return static_cast<int>(value * factor >> kFractionBits); }

// The four-point transform that both the even and the odd half of the eight-point one come down to.
constexpr std::array<int, 4> Butterfly(int a, int b, int c, int d) {
  const int outer = Times(b + d, k2);
  const int inner = Times(b - d, k6);
  return {a + c + outer, a - c + inner, a - c - inner, a + c - outer};
}

// Lee's factorisation of the eight-point inverse transform, on the values that start at `first`.
void JpegIdctPass(WideBlock& block, size_t first, size_t stride) {
  const auto x = [&](size_t index) -> int& { return block[first + index * stride]; };
  constexpr std::array kOddFactors{k1, k3, k5, k7};
  const auto even = Butterfly(Times(x(0), k4), x(2), Times(x(4), k4), Times(x(2) + x(6), k4));
  const auto odd = Butterfly(x(1), x(1) + x(3), Times(x(3) + x(5), k4), Times(x(1) + x(3) + x(5) + x(7), k4));
  for (size_t i = 0; i < even.size(); ++i) {
    const int difference = Times(odd[i], kOddFactors[i]);
    x(i) = (even[i] + difference) >> 1;
    x(kJpegBlockSide - 1 - i) = (even[i] - difference) >> 1;
  }
}

constexpr uint8_t Channel(int value) { return std::clamp(value >> kFractionBits, 0, 255); }

}  // namespace

void InverseDct(JpegBlock& block) {
  constexpr int kOne = 1 << kGuardBits;
  WideBlock wide;
  std::ranges::transform(block, wide.begin(), [](int value) { return value * kOne; });
  for (size_t row = 0; row < kJpegBlockSide; ++row) JpegIdctPass(wide, row * kJpegBlockSide, 1);
  for (size_t column = 0; column < kJpegBlockSide; ++column) JpegIdctPass(wide, column, kJpegBlockSide);
  std::ranges::transform(wide, block.begin(),
                         [](int value) { return static_cast<int16_t>((value + kOne / 2) >> kGuardBits); });
}

Pixel YCbCrToRgb(int luma, int blue_difference, int red_difference) {
  const int base = luma * (1 << kFractionBits);
  const int green_share = blue_difference * kGreenPerCb;
  return Color::FromRgb(Channel(base + red_difference * kRedPerCr),
                        Channel(base - green_share - red_difference * kGreenPerCr),
                        Channel(base + blue_difference * kBluePerCb + (green_share >> 3)))
      .argb;
}

}  // namespace vantrel
