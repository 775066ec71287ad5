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

// Glyph-sized boxes of every width about a quad or two, whose rows end in each part of one, over opaque and clear
// grounds, drawn as a mask, as a flat box and as a faded picture row by row: each pixel inside is blended once as a
// single one is, and those beside the box are left alone.
TEST(BlendTest, ShortRowsBlendEachPixelOnce) {
  constexpr size_t kStride = 13;
  constexpr int kHeight = 3;
  for (const Pixel top : {Color{0xFFC08040}.Premultiplied(), Color{0x80C08040}.Premultiplied()}) {
    for (int width = 1; width <= 9; ++width) {
      std::vector<Pixel> grounds(kStride * kHeight);
      std::vector<uint8_t> coverage(kStride * kHeight);
      for (size_t i = 0; i < grounds.size(); ++i) {
        grounds[i] = i % 3 == 0 ? Pixel{0x40102030} : 0xFF000000 | static_cast<Pixel>(i * 0x010305);
        coverage[i] = static_cast<uint8_t>(i % 4 == 1 ? 0 : 255 - (i * 37 % 256));
      }
      std::vector<Pixel> drawn = grounds;
      BlendRows(drawn, kStride, top, coverage, kStride, {width, kHeight});
      std::vector<Pixel> boxed = grounds;
      BlendRows(boxed, kStride, top, {width, kHeight});
      std::vector<Pixel> picture(grounds.size());
      for (size_t i = 0; i < picture.size(); ++i) picture[i] = ScalePixel(top, coverage[i]);
      constexpr uint8_t kFade = 200;
      std::vector<Pixel> pictured = grounds;
      for (size_t row = 0; row < kHeight; ++row) {
        BlendRun(std::span(pictured).subspan(row * kStride, width), std::span(picture).subspan(row * kStride, width),
                 kFade);
      }
      for (size_t i = 0; i < grounds.size(); ++i) {
        const bool inside = static_cast<int>(i % kStride) < width;
        const Pixel expected = inside ? BlendPixel(grounds[i], ScalePixel(top, coverage[i])) : grounds[i];
        ASSERT_EQ(drawn[i], expected) << "width " << width << " at " << i << " under " << top;
        ASSERT_EQ(boxed[i], inside ? BlendPixel(grounds[i], top) : grounds[i])
            << "box of width " << width << " at " << i << " under " << top;
        ASSERT_EQ(pictured[i], inside ? BlendPixel(grounds[i], ScalePixel(picture[i], kFade)) : grounds[i])
            << "picture of width " << width << " at " << i << " under " << top;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
