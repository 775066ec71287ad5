// The paths, lines, rounded rectangles and shadows of a Canvas.

#include <algorithm>
#include <array>

#include "platform/adapters/rasterizer.h"
#include "platform/graphics/blend.h"
#include "platform/graphics/canvas.h"

namespace vantrel {
namespace {

// How much of a pixel a circle covers whose centre is a corner of the pixel (0, 0).
constexpr uint8_t CircleCoverage(Point pixel, int radius) {
  constexpr int64_t kUnit = 256;
  const int64_t x = pixel.x * kUnit + kUnit / 2;
  const int64_t y = pixel.y * kUnit + kUnit / 2;
  const int64_t square = x * x + y * y;
  const int64_t outside = radius * kUnit + kUnit / 2;
  const int64_t inside = outside - kUnit;
  if (radius <= 0 || square >= outside * outside) return 0;
  if (square <= inside * inside) return kOpaque;
  // The edge passes through the pixel, so its distance from the centre lies below `outside`.
  return std::min<int64_t>(outside - SquareRoot(square, outside), kOpaque);
}

// The corners of fields and buttons are a few pixels across: those up to this radius are worked out as the program is
// built, for every thickness of outline up to the radius, each corner as a mask whose rows are the radius long.
constexpr int kMaxTabledRadius = 8;
constexpr int kCorners = 4;

constexpr int CornerStart(int radius, int thickness) {
  int start = 0;
  for (int r = 1; r < radius; ++r) start += r * kCorners * r * r;
  return start + ((thickness - 1) * kCorners * radius * radius);
}

constexpr auto kCornerMasks = [] {
  std::array<uint8_t, CornerStart(kMaxTabledRadius + 1, 1)> masks{};
  for (int radius = 1; radius <= kMaxTabledRadius; ++radius) {
    for (int thickness = 1; thickness <= radius; ++thickness) {
      // Clockwise from the top left, each the mirror image of the next.
      const int area = radius * radius;
      const int start = CornerStart(radius, thickness);
      const int last = radius - 1;
      for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
          const auto coverage =
              static_cast<uint8_t>(CircleCoverage({x, y}, radius) - CircleCoverage({x, y}, radius - thickness));
          masks[start + ((last - y) * radius) + last - x] = coverage;
          masks[start + area + ((last - y) * radius) + x] = coverage;
          masks[start + (2 * area) + (y * radius) + x] = coverage;
          masks[start + (3 * area) + (y * radius) + last - x] = coverage;
        }
      }
    }
  }
  return masks;
}();

// How much of a pixel inside `rect` is left when the corners are rounded.
uint8_t RoundRectCoverage(const Rect& rect, int radius, Point pixel) {
  const Rect centers = rect.Inflated(-radius);
  const Point past{std::max(centers.x - 1 - pixel.x, pixel.x - centers.Right()),
                   std::max(centers.y - 1 - pixel.y, pixel.y - centers.Bottom())};
  return past.x < 0 || past.y < 0 ? kOpaque : CircleCoverage(past, radius);
}

Result<Mask> OuterGlow(Size size, int radius, int blur) {
  auto shape = Mask::Create(size);
  if (!shape) return shape;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) shape->Row(y)[x] = RoundRectCoverage(shape->Bounds(), radius, {x, y});
  }
  auto glow = shape->Blurred(blur);
  if (!glow) return glow;
  for (int y = 0; y < size.height; ++y) {
    const auto inside = glow->Run({blur, blur + y}, size.width);
    for (int x = 0; x < size.width; ++x) inside[x] = MultiplyAlpha(inside[x], kOpaque - shape->At({x, y}));
  }
  return glow;
}

}  // namespace

void Canvas::FillPath(const Path& path, Color color) {
  Rasterizer(target_.GetSize(), state_.clip).Fill(path, ToTarget(), [&](Point start, int length, uint8_t coverage) {
    PaintRun(start, length, ScalePixel(color.Premultiplied(), coverage));
  });
}

void Canvas::StrokePath(const Path& path, Color color, double width) {
  Rasterizer(target_.GetSize(), state_.clip)
      .Stroke(path, width, ToTarget(), [&](Point start, int length, uint8_t coverage) {
        PaintRun(start, length, ScalePixel(color.Premultiplied(), coverage));
      });
}

void Canvas::DrawLine(Point from, Point to, Color color, int width) {
  const Rect ends =
      Rect::FromEdges(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
  if (ends.height == 0) return FillRect({ends.x, ends.y - width / 2, ends.width, width}, color);
  if (ends.width == 0) return FillRect({ends.x - width / 2, ends.y, width, ends.height}, color);
  DrawPolyline(std::array{from, to}, color, width);
}

void Canvas::DrawPolyline(std::span<const Point> points, Color color, int width) {
  const double to_center = width % 2 == 0 ? 0 : 0.5;
  Path path;
  for (const Point point : points) path.LineTo({point.x + to_center, point.y + to_center});
  StrokePath(path, color, width);
}

void Canvas::FillRoundRect(const Rect& rect, int radius, Color color) {
  if (radius <= 0) return FillRect(rect, color);
  StrokeRoundRect(rect, radius, color, std::max(rect.width, rect.height));
}

void Canvas::FillRoundRectInside(const Rect& rect, int radius, Color color, int outline) {
  radius = FitCornerRadius(rect, radius);
  // Under a turn or a path clip the outline's edges are blended, and beyond the radius they reach into the corners.
  if (!IsPlain() || outline <= 0 || outline > radius || IsClippedOut(rect)) return FillRoundRect(rect, radius, color);
  const Rect box = rect.Translated(state_.origin);
  const Rect inside = box.Inflated(-outline);
  const Pixel pixel = color.Premultiplied();
  // The bands of a filled rounded rectangle, each without the edge that the outline lays along it.
  PaintBox(Rect::FromEdges(box.x + radius, inside.y, box.Right() - radius, box.y + radius), pixel);
  PaintBox(Rect::FromEdges(inside.x, box.y + radius, inside.Right(), box.Bottom() - radius), pixel);
  PaintBox(Rect::FromEdges(box.x + radius, box.Bottom() - radius, box.Right() - radius, inside.Bottom()), pixel);
  PaintCorners(box, radius, std::max(box.width, box.height), pixel);
}

void Canvas::StrokeRoundRect(const Rect& rect, int radius, Color color, int width) {
  if (width <= 0 || IsClippedOut(rect)) return;
  radius = FitCornerRadius(rect, radius);
  if (state_.rotation) {
    return FillPath(Path().AddRoundRect(rect, radius).AddRoundRect(rect.Inflated(-width), radius - width), color);
  }
  PaintRoundRect(rect.Translated(state_.origin), radius, width, color.Premultiplied());
}

void Canvas::PaintRoundRect(const Rect& rect, int radius, int thickness, Pixel pixel) {
  const Rect hole = rect.Inflated(-thickness);
  const Rect visible = rect.Intersection(state_.clip);
  // The straight parts keep their ends over bands of rows: those of the corners, and among the others those beside the
  // hole and those across it. A box for each band, rather than a row at a time, saves an outline of a field its many
  // calls for single pixels.
  std::array cuts{visible.y, rect.y + radius, rect.Bottom() - radius, hole.y, hole.Bottom(), visible.Bottom()};
  for (int& cut : cuts) cut = std::clamp(cut, visible.y, visible.Bottom());
  std::ranges::sort(cuts);
  for (size_t band = 0; band + 1 < cuts.size(); ++band) {
    const int y = cuts[band];
    const int bottom = cuts[band + 1];
    if (y == bottom) continue;
    const int corner = y < rect.y + radius || y >= rect.Bottom() - radius ? radius : 0;
    const int left = rect.x + corner;
    const int right = rect.Right() - corner;
    if (hole.Contains(Point{hole.x, y})) {
      PaintBox(Rect::FromEdges(left, y, hole.x, bottom), pixel);
      PaintBox(Rect::FromEdges(hole.Right(), y, right, bottom), pixel);
    } else {
      PaintBox(Rect::FromEdges(left, y, right, bottom), pixel);
    }
  }
  PaintCorners(rect, radius, thickness, pixel);
}

void Canvas::PaintCorners(const Rect& rect, int radius, int thickness, Pixel pixel) {
  // Each corner is laid down as one mask, in a call for the corner rather than one for each of its short rows.
  if (radius > kMaxTabledRadius || state_.clip_mask) return PaintCornersByRows(rect, radius, thickness, pixel);
  if (radius <= 0) return;
  const Rect centers = rect.Inflated(-radius);
  const std::array<Point, 4> origins{{{centers.x - radius, centers.y - radius},
                                      {centers.Right(), centers.y - radius},
                                      {centers.Right(), centers.Bottom()},
                                      {centers.x - radius, centers.Bottom()}}};
  std::array<Rect, 4> shown;
  for (size_t i = 0; i < origins.size(); ++i) {
    shown[i] = Rect::At(origins[i], {radius, radius}).Intersection(state_.clip);
  }
  if (std::ranges::all_of(shown, &Rect::IsEmpty)) return;
  // An outline as thick as the radius leaves no hole in the corners, as a fill leaves none.
  thickness = std::min(thickness, radius);
  const auto stride = static_cast<size_t>(radius);
  const auto masks = std::span(kCornerMasks).subspan(CornerStart(radius, thickness), kCorners * stride * stride);
  for (size_t i = 0; i < origins.size(); ++i) {
    const Rect& box = shown[i];
    if (box.IsEmpty()) continue;
    // The clip may have cut the corner's first rows and columns.
    const Point skip = box.Origin() - origins[i];
    const auto from = masks.subspan((i * stride * stride) + (static_cast<size_t>(skip.y) * stride) + skip.x);
    BlendRows(RowsFrom(box.Origin()), target_.Width(), pixel, from, stride, box.GetSize());
  }
}

void Canvas::PaintCornersByRows(const Rect& rect, int radius, int thickness, Pixel pixel) {
  // Each row of a corner is worked out once for the four corners, in pieces that fit on the stack, and laid down as
  // runs: a pixel at a time, the calls cost more than the blending.
  constexpr int kPiece = 32;
  const Rect centers = rect.Inflated(-radius);
  const Rect& clip = state_.clip;
  // Rows and pieces that the clip leaves out are not worked out: a list's window cuts many a row's corners.
  const auto shows = [&](int left, int right) { return left < clip.Right() && right > clip.x; };
  const bool left_shows = shows(centers.x - radius, centers.x);
  const bool right_shows = shows(centers.Right(), centers.Right() + radius);
  if (!left_shows && !right_shows) return;
  std::array<uint8_t, kPiece> outward;
  std::array<uint8_t, kPiece> inward;
  for (int y = 0; y < radius; ++y) {
    const int top = centers.y - 1 - y;
    const int bottom = centers.Bottom() + y;
    const bool top_shows = top >= clip.y && top < clip.Bottom();
    const bool bottom_shows = bottom >= clip.y && bottom < clip.Bottom();
    if (!top_shows && !bottom_shows) continue;
    for (int from = 0; from < radius; from += kPiece) {
      const int count = std::min(kPiece, radius - from);
      const bool inward_shows = left_shows && shows(centers.x - from - count, centers.x - from);
      const bool outward_shows = right_shows && shows(centers.Right() + from, centers.Right() + from + count);
      if (!inward_shows && !outward_shows) continue;
      for (int i = 0; i < count; ++i) {
        const Point at{from + i, y};
        outward[i] = CircleCoverage(at, radius) - CircleCoverage(at, radius - thickness);
        inward[count - 1 - i] = outward[i];
      }
      for (const int row : {top, bottom}) {
        if (row == top ? !top_shows : !bottom_shows) continue;
        if (inward_shows) PaintCoverage({centers.x - from - count, row}, std::span(inward).first(count), pixel);
        if (outward_shows) PaintCoverage({centers.Right() + from, row}, std::span(outward).first(count), pixel);
      }
    }
  }
}

void Canvas::PaintCoverage(Point start, std::span<const uint8_t> coverage, Pixel pixel) {
  const Rect run = Rect::At(start, {static_cast<int>(coverage.size()), 1}).Intersection(state_.clip);
  if (run.IsEmpty()) return;
  coverage = coverage.subspan(run.x - start.x, run.width);
  if (!state_.clip_mask) return BlendRun(target_.Run(run.Origin(), run.width), pixel, coverage);
  // The clip's coverage scales the pixel once it is scaled by its own.
  for (int i = 0; i < run.width; ++i) {
    if (coverage[i] != 0) PaintRun({run.x + i, run.y}, 1, ScalePixel(pixel, coverage[i]));
  }
}

void Canvas::DrawShadow(const Rect& rect, int radius, int blur, Color color) {
  if (blur <= 0) return FillRoundRect(rect, radius, color);
  if (rect.IsEmpty() || IsClippedOut(rect.Inflated(blur))) return;
  const auto glow = OuterGlow(rect.GetSize(), FitCornerRadius(rect, radius), blur);
  if (glow) DrawMask(*glow, rect.Inflated(blur).Origin(), color);
}

}  // namespace vantrel
