#include "platform/graphics/canvas.h"

#include <gmock/gmock.h>

#include <array>
#include <random>

#include "platform/graphics/fixed_point.h"
#include "tests/support/reference_picture.h"

namespace vantrel {
namespace {

using testing::Each;
using testing::ElementsAre;

constexpr Color kGround{0xFF203040};
constexpr Color kAmber{0xFFF2B700};
constexpr Color kGlass{0x9040C0FF};
constexpr Size kSceneSize{320, 200};

Bitmap Filled(Size size, Color color) {
  Bitmap bitmap = *Bitmap::Create(size);
  Canvas(bitmap).Clear(color);
  return bitmap;
}

Bitmap Checkers(int side, int square, Color dark, Color light) {
  Bitmap bitmap = Filled({side, side}, dark);
  for (int y = 0; y < side; y += square) {
    for (int x = y / square % 2 * square; x < side; x += 2 * square) {
      Canvas(bitmap).FillRect({x, y, square, square}, light);
    }
  }
  return bitmap;
}

std::vector<Pixel> PixelsOf(const Bitmap& bitmap) { return {bitmap.Samples().begin(), bitmap.Samples().end()}; }

// Every operation once, some of them over the edge.
void DrawScene(Canvas& canvas) {
  canvas.Clear(kGround);
  canvas.DrawShadow({10, 10, 60, 40}, 8, 6, kBlack);
  canvas.FillRoundRect({10, 10, 60, 40}, 8, kGlass);
  canvas.StrokeRoundRect({10, 10, 60, 40}, 8, kWhite);
  canvas.StrokeRoundRect({82, 10, 51, 21}, 99, kGlass, 4);
  canvas.StrokeRoundRect({82, 36, 24, 16}, 3, kGlass, 5);
  canvas.StrokeRect({110, 36, 23, 16}, kAmber);
  canvas.FillCircle({162, 30}, 19.5, kAmber);
  canvas.FillRect({162, -5, 41, 35}, kGlass);
  canvas.DrawPolyline(std::array<Point, 5>{{{210, 50}, {210, 40}, {240, 40}, {280, 10}, {340, 10}}}, kAmber, 2);
  canvas.DrawLine({220, 52}, {330, 30}, kWhite);
  canvas.FillGradient({10, 60, 300, 4}, {{160, 62}, 150, kWhite, kTransparent});

  const Bitmap board = Checkers(32, 8, kGlass, kAmber);
  canvas.DrawBitmap(board, {-6, 74});
  canvas.DrawBitmap(board, {32, 74}, 100);
  canvas.DrawBitmapScaled(board, {70, 74, 13, 13});
  canvas.DrawBitmapPart(board, {4, 4, 16, 16}, {90, 74, 60, 40});
  {
    const auto saved = canvas.Save();
    canvas.Translate({160, 74});
    canvas.ClipPath(Path().LineTo({0, 40}).LineTo({30, 0}).LineTo({70, 30}).LineTo({110, 5}).LineTo({150, 40}).Close());
    canvas.DrawBitmapScaled(board, {0, 0, 150, 40});
    canvas.ClipPath(Path().AddCircle({40, 30}, 25));
    canvas.FillRect({0, 0, 150, 40}, kWhite.WithAlpha(160));
  }
  for (const int step : {0, 1, 2, 3}) {
    const auto saved = canvas.Save();
    canvas.Translate({45 + 85 * step, 160});
    canvas.Rotate(15 + 25 * step, {0, 0});
    canvas.Translate({-26, -26});
    canvas.StrokeRoundRect({0, 0, 52, 52}, 10, kWhite, 2);
    canvas.ClipRect({6, 6, 40, 40});
    canvas.FillRect({-99, -99, 999, 999}, kBlack);
    canvas.DrawBitmap(board, {10, 22});
  }
}

TEST(CanvasTest, DrawsEveryShape) {
  Bitmap bitmap = *Bitmap::Create(kSceneSize);
  Canvas canvas(bitmap);
  DrawScene(canvas);
  ExpectMatchesReference(bitmap, "canvas_shapes");
  EXPECT_THAT(PixelsOf(bitmap), Each(testing::Ge(kBlack.argb)));
}

TEST(CanvasTest, ARepaintedPartEqualsTheWholeAndNothingElseChanges) {
  Bitmap whole = *Bitmap::Create(kSceneSize);
  Canvas whole_canvas(whole);
  DrawScene(whole_canvas);

  std::mt19937 random(1);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  // First the left and then the right corners of a rounded box without those of the other side.
  std::vector<Rect> parts{{0, 0, 40, 60}, {40, 0, 60, 60}};
  for (int round = 0; round < 60; ++round) parts.push_back({below(340) - 20, below(220) - 20, below(120), below(120)});
  for (size_t round = 0; round < parts.size(); ++round) {
    const Rect& part = parts[round];
    Bitmap bitmap = Filled(kSceneSize, kWhite);
    Canvas canvas(bitmap);
    canvas.ClipRect(part);
    DrawScene(canvas);
    for (int i = 0; i < kSceneSize.width * kSceneSize.height; ++i) {
      const Point point{i % kSceneSize.width, i / kSceneSize.width};
      ASSERT_EQ(bitmap.At(point), part.Contains(point) ? whole.At(point) : kWhite.argb)
          << "round " << round << " at " << point.x << ", " << point.y;
    }
  }
}

TEST(CanvasTest, BlendsEveryAlphaToTheNearestLevel) {
  // Not a multiple of four wide, so that both the vector loop and its tail run.
  Bitmap ramp = *Bitmap::Create({259, 1});
  for (int x = 0; x < ramp.Width(); ++x) ramp.Row(0)[x] = Color::FromRgb(255, 0, 0, x % 256).Premultiplied();
  for (const int alpha : {255, 77}) {
    Bitmap bitmap = Filled(ramp.GetSize(), Color::FromRgb(0, 200, 0));
    Canvas(bitmap).DrawBitmap(ramp, {}, alpha);
    for (int x = 0; x < ramp.Width(); ++x) {
      const int red = (x % 256 * alpha + 127) / 255;
      ASSERT_EQ(bitmap.At({x, 0}), Color::FromRgb(red, (200 * (255 - red) + 127) / 255, 0).argb) << x;
    }
  }
}

// A glyph is blended row by row in one call: each pixel must take its own coverage, however the edges of the bitmap and
// the clip cut the mask, and nothing beside the mask may change.
TEST(CanvasTest, AMaskBlendsEachPixelByItsOwnCoverageWhereverItIsCut) {
  Mask mask = *Mask::Create({13, 9});
  std::mt19937 random(2);
  for (uint8_t& coverage : mask.Samples()) coverage = random() % 3 == 0 ? 0 : static_cast<uint8_t>(random());
  const Size size{24, 16};
  for (const Point at : {Point{3, 2}, Point{-5, -3}, Point{17, 11}, Point{-2, 12}}) {
    for (const Rect clip : {Rect{0, 0, 24, 16}, Rect{4, 5, 7, 3}, Rect{0, 0, 1, 16}}) {
      Bitmap bitmap = Filled(size, kGround);
      Canvas canvas(bitmap);
      canvas.ClipRect(clip);
      canvas.DrawMask(mask, at, kGlass);
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
          const Point inside{x - at.x, y - at.y};
          const bool covered = clip.Contains(Point{x, y}) && mask.Bounds().Contains(inside);
          const Pixel top = covered ? ScalePixel(kGlass.Premultiplied(), mask.At(inside)) : 0;
          ASSERT_EQ(bitmap.At({x, y}), BlendPixel(kGround.argb, top))
              << at.x << ", " << at.y << " at " << x << ", " << y;
        }
      }
    }
  }
}

// The corners up to the largest radius worked out as the program is built come out, for every thickness, as those
// worked out row by row, which a clip by a path takes, and a box comes out as a new canvas draws it whatever the canvas
// drew before.
TEST(CanvasTest, ARoundedBoxComesOutTheSameFromBuiltCornersAndRowByRow) {
  const Rect box{2, 3, 23, 19};
  Bitmap kept = *Bitmap::Create({27, 24});
  Canvas keeping(kept);
  for (int radius = 1; radius <= 9; ++radius) {
    for (const int thickness : {1, 2, 3, 5, 8, 99}) {
      Bitmap fresh = Filled(kept.GetSize(), kGround);
      Canvas(fresh).StrokeRoundRect(box, radius, kGlass, thickness);
      keeping.Clear(kGround);
      keeping.StrokeRoundRect(box, radius, kGlass, thickness);
      ASSERT_EQ(PixelsOf(kept), PixelsOf(fresh)) << radius << ", " << thickness;
      Bitmap by_rows = Filled(kept.GetSize(), kGround);
      Canvas clipped(by_rows);
      clipped.ClipPath(Path().AddRect(by_rows.Bounds()));
      clipped.StrokeRoundRect(box, radius, kGlass, thickness);
      ASSERT_EQ(PixelsOf(by_rows), PixelsOf(fresh)) << radius << ", " << thickness;
    }
  }
}

// A field's fill leaves out the edges that its opaque outline paints next: the two together must come out as the
// whole fill under the outline does, wherever the box lies, however round, cut or wide its outline, and translucent.
TEST(CanvasTest, AFillLeftOutUnderAnOpaqueOutlineLooksAsTheWholeFillDoes) {
  constexpr Color kLine{0xFF6080A0};
  struct Case {
    Rect box;
    int radius;
    int outline;
    Rect clip;
  };
  for (const auto& [box, radius, outline, clip] : std::to_array<Case>({{{2, 3, 40, 20}, 4, 1, {0, 0, 60, 40}},
                                                                       {{2, 3, 40, 20}, 8, 3, {0, 0, 60, 40}},
                                                                       {{2, 3, 40, 20}, 6, 6, {0, 0, 60, 40}},
                                                                       {{2, 3, 40, 20}, 2, 5, {0, 0, 60, 40}},
                                                                       {{2, 3, 40, 20}, 0, 1, {0, 0, 60, 40}},
                                                                       {{5, 2, 9, 30}, 99, 1, {0, 0, 60, 40}},
                                                                       {{2, 3, 40, 20}, 4, 1, {4, 4, 20, 17}},
                                                                       {{2, 3, 40, 20}, 12, 2, {30, 0, 9, 40}}})) {
    for (const Color fill : {kAmber, kGlass}) {
      Bitmap whole = Filled({60, 40}, kGround);
      Bitmap inside = Filled({60, 40}, kGround);
      for (Bitmap* bitmap : {&whole, &inside}) {
        Canvas canvas(*bitmap);
        canvas.Translate({3, 2});
        canvas.ClipRect(clip);
        if (bitmap == &whole) {
          canvas.FillRoundRect(box, radius, fill);
        } else {
          canvas.FillRoundRectInside(box, radius, fill, outline);
        }
        canvas.StrokeRoundRect(box, radius, kLine, outline);
      }
      ASSERT_EQ(PixelsOf(inside), PixelsOf(whole)) << box.x << ", " << radius << ", " << outline << ", " << clip.x;
    }
  }
}

TEST(CanvasTest, ScalingAveragesAndTakesNothingFromOutsideTheSource) {
  Bitmap small = *Bitmap::Create({4, 4});
  Canvas(small).DrawBitmapScaled(Checkers(32, 1, kBlack, kWhite), small.Bounds());
  EXPECT_THAT(PixelsOf(small), Each(0xFF808080));

  Bitmap large = *Bitmap::Create({301, 9});
  Canvas(large).DrawBitmapPart(Checkers(12, 4, kBlack, kAmber), {4, 4, 4, 4}, large.Bounds());
  EXPECT_THAT(PixelsOf(large), Each(kAmber.argb));
}

TEST(CanvasTest, AQuarterTurnIsClockwiseAndExact) {
  Bitmap source = *Bitmap::Create({2, 2});
  std::ranges::copy(std::array{kAmber.argb, kWhite.argb, kBlack.argb, kGround.argb}, source.Samples().begin());
  Bitmap turned = *Bitmap::Create({2, 2});
  Canvas canvas(turned);
  canvas.Rotate(90, {1, 1});
  canvas.DrawBitmap(source, {});
  EXPECT_THAT(PixelsOf(turned), ElementsAre(kBlack.argb, kAmber.argb, kGround.argb, kWhite.argb));
}

// A saved state that turns, clips and moves the canvas further, and draws nothing, must leave what is drawn after it
// as it would be without it: on a plain canvas, whose turn and path clip are then dropped, and on one that was already
// turned and path-clipped, whose own are then put back.
TEST(CanvasTest, ASavedStatePutsBackTheTurnAndPathClipThatItFound) {
  for (const bool turned : {false, true}) {
    const auto draw = [turned](bool nested) {
      Bitmap bitmap = Filled(kSceneSize, kGround);
      Canvas canvas(bitmap);
      canvas.Translate({100, 60});
      if (turned) {
        canvas.Rotate(20, {0, 0});
        canvas.ClipPath(Path().AddCircle({40, 40}, 35));
      }
      if (nested) {
        const auto saved = canvas.Save();
        canvas.Translate({7, 3});
        canvas.Rotate(30, {5, 5});
        canvas.ClipRect({0, 0, 10, 10});
        canvas.ClipPath(Path().AddCircle({5, 5}, 4));
      }
      canvas.FillRect({0, 0, 80, 80}, kAmber);
      return PixelsOf(bitmap);
    };
    EXPECT_EQ(draw(true), draw(false)) << "turned: " << turned;
  }
}

// Rounded corners start the root's search at the edge's outer distance, which can be the root itself or far above it.
TEST(SquareRootTest, IsRoundedDownWhereverTheSearchStartsAboveIt) {
  for (const uint64_t root :
       {uint64_t{1}, uint64_t{2}, uint64_t{255}, uint64_t{1151}, uint64_t{8320}, uint64_t{65535}}) {
    for (const uint64_t value : {root * root, (root * root) + root, ((root + 1) * (root + 1)) - 1}) {
      ASSERT_EQ(SquareRoot(value), root) << value;
      for (const uint64_t above : {root, root + 1, root + 256, 2 * root, value}) {
        ASSERT_EQ(SquareRoot(value, above), root) << value << " from " << above;
      }
    }
  }
}

TEST(BitmapTest, IsOpaqueOnlyWhenEveryPixelIs) {
  Bitmap bitmap = *Bitmap::Create({8, 8});
  Canvas canvas(bitmap);
  canvas.FillRect({0, 0, 8, 7}, kAmber);
  canvas.FillRoundRect(bitmap.Bounds(), 3, kAmber);
  canvas.DrawBitmap(Filled({8, 8}, kAmber), {}, 254);
  EXPECT_FALSE(bitmap.IsOpaque());
  canvas.FillRect(bitmap.Bounds(), kAmber);
  EXPECT_TRUE(bitmap.IsOpaque());
  canvas.ClipRect({7, 7, 1, 1});
  canvas.Clear();
  EXPECT_FALSE(bitmap.IsOpaque());
  canvas.FillRect(bitmap.Bounds(), kAmber);
  bitmap.DetectOpacity();
  EXPECT_TRUE(bitmap.IsOpaque());
}

TEST(BitmapTest, RefusesHugeSizesAndAnEmptyOneTakesAnyDrawing) {
  for (const Size size : {Size{1 << 30, 1 << 30}, Size{kMaxRasterSide + 1, 1}, Size{5000, 5000}}) {
    EXPECT_EQ(Bitmap::Create(size).status(), EFI_OUT_OF_RESOURCES);
  }
  Bitmap empty = *Bitmap::Create({-3, 10});
  Canvas canvas(empty);
  DrawScene(canvas);
  EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
}  // namespace vantrel
