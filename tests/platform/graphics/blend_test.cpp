#include "platform/graphics/blend.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vantrel {
namespace {

// Every channel value below, in a run whose length leaves a part of a quad at its end.
std::vector<Pixel> Grounds() {
  std::vector<Pixel> pixels(259);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t value = i % 256;
    pixels[i] = 0xFF000000 | value << 16 | (255 - value) << 8 | (value * 7 % 256);
  }
  return pixels;
}

// Each alpha of the layer above, with every coverage or every ground: whole quads must round as single pixels do.
TEST(BlendTest, RunsRoundAsSinglePixels) {
  const std::vector<Pixel> grounds = Grounds();
  std::vector<uint8_t> coverage(grounds.size());
  std::iota(coverage.begin(), coverage.end(), uint8_t{0});
  for (int alpha = 0; alpha < 256; ++alpha) {
    const Pixel top = Color{0xFFC08040}.WithAlpha(static_cast<uint8_t>(alpha)).Premultiplied();
    std::vector<Pixel> flat = grounds;
    BlendRun(flat, top);
    std::vector<Pixel> covered = grounds;
    BlendRows(covered, 0, top, coverage, 0, {static_cast<int>(grounds.size()), 1});
    std::vector<Pixel> edged = grounds;
    BlendRun(edged, top, coverage);
    std::vector<Pixel> layered = grounds;
    const std::vector<Pixel> layer(grounds.size(), top);
    BlendRun(layered, layer, static_cast<uint8_t>(255 - alpha));
    for (size_t i = 0; i < grounds.size(); ++i) {
      ASSERT_EQ(flat[i], BlendPixel(grounds[i], top)) << alpha << " over " << grounds[i];
      ASSERT_EQ(covered[i], BlendPixel(grounds[i], ScalePixel(top, coverage[i]))) << alpha << " at " << i;
      ASSERT_EQ(edged[i], covered[i]) << alpha << " at " << i;
      ASSERT_EQ(layered[i], BlendPixel(grounds[i], ScalePixel(top, static_cast<uint8_t>(255 - alpha))))
          << alpha << " over " << grounds[i];
    }
  }
}

}  // namespace
}  // namespace vantrel
