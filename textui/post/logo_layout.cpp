#include "textui/post/logo_layout.h"

#include <algorithm>
#include <span>
#include <vector>

namespace vantrel::textui {
namespace {

constexpr int64_t kLargestOffset = 1 << 20;
constexpr int kGoldenSectionPerMille = 382;
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

int LogoShare(int length) { return length * 4 / 10; }

// Where a row or column of the target lies in the source: between two neighbours.
struct Sample {
  int first;
  int second;
  int weight;
};

Sample SampleOf(int index, int source_length, int target_length) {
  const int position = index * (source_length * kOne / target_length);
  const int first = position / kOne;
  return {first, std::min(first + 1, source_length - 1), position % kOne};
}

int Mix(int first, int second, int weight) { return first * kOne + weight * (second - first); }

uint8_t Channel(Pixel pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }

// The four neighbours of one target pixel, mixed along the row and then between the rows, channel by channel.
Pixel Interpolate(std::span<const Pixel> upper, std::span<const Pixel> lower, Sample x, int y_weight) {
  const auto channel = [&](int shift) {
    const int above = Mix(Channel(upper[x.first], shift), Channel(upper[x.second], shift), x.weight);
    const int below = Mix(Channel(lower[x.first], shift), Channel(lower[x.second], shift), x.weight);
    return static_cast<uint8_t>(Mix(above, below, y_weight) >> 2 * kFractionBits);
  };
  return Color::FromRgb(channel(16), channel(8), channel(0)).argb;
}

}  // namespace

Point ToOffset(size_t x, size_t y) {
  const auto limit = [](size_t value) {
    return static_cast<int>(std::clamp(static_cast<int64_t>(value), -kLargestOffset, kLargestOffset));
  };
  return {limit(x), limit(y)};
}

Point PlaceImage(Size image, Size screen, ImagePlacement placement, Point offset) {
  const Point spare = {screen.width - image.width, screen.height - image.height};
  const Point middle = {spare.x / 2, spare.y / 2};
  const Point far = spare - offset;
  const bool small = image.width <= LogoShare(screen.width) && image.height <= LogoShare(screen.height);
  switch (placement) {
    case ImagePlacement::kCenterTop: return {middle.x, offset.y};
    case ImagePlacement::kRightTop: return {far.x, offset.y};
    case ImagePlacement::kCenterRight: return {far.x, middle.y};
    case ImagePlacement::kRightBottom: return far;
    case ImagePlacement::kCenterBottom: return {middle.x, far.y};
    case ImagePlacement::kLeftBottom: return {offset.x, far.y};
    case ImagePlacement::kCenterLeft: return {offset.x, middle.y};
    case ImagePlacement::kCenter: return {middle.x, small ? GoldenSectionTop(image.height, screen.height) : middle.y};
    default: return offset;
  }
}

int GoldenSectionTop(int image_height, int screen_height) {
  return screen_height * kGoldenSectionPerMille / 1000 - image_height / 2;
}

Size ScaledLogoSize(Size image, Size screen) {
  Size scaled = {LogoShare(screen.width), LogoShare(screen.height)};
  if (scaled.height * image.width >= scaled.width * image.height) {
    scaled.height = LogoShare(image.height * screen.width) / image.width;
  } else {
    scaled.width = LogoShare(image.width * screen.height) / image.height;
  }
  return {std::max(scaled.width, 1), std::max(scaled.height, 1)};
}

Result<Bitmap> ScaleImageBilinear(const Bitmap& source, Size size) {
  auto target = Bitmap::Create(size);
  if (!target) return target;
  // Every row takes the same columns: they are worked out once.
  std::vector<Sample> columns(size.width);
  for (int x = 0; x < size.width; ++x) columns[x] = SampleOf(x, source.Width(), size.width);
  for (int y = 0; y < size.height; ++y) {
    const Sample rows = SampleOf(y, source.Height(), size.height);
    const auto upper = source.Row(rows.first);
    const auto lower = source.Row(rows.second);
    const auto out = target->Row(y);
    for (int x = 0; x < size.width; ++x) out[x] = Interpolate(upper, lower, columns[x], rows.weight);
  }
  return target;
}

}  // namespace vantrel::textui
