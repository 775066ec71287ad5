#pragma once

#include <span>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel::gui {

// The plot of the fan chart: 0 to 100 degrees from left to right, 100 to 0 per cent of duty from top to bottom.
inline constexpr Size kFanPlot{495, 246};

int TemperatureAtX(int x);
int XOfTemperature(int degrees);
int DutyAtY(int y);

// The handle of one curve point. Its top left corner is the point's place in the plot.
struct FanPoint {
  Rect frame;
  bool visible = true;
};

// After `points[dragged]` was moved: keeps it between its neighbours' temperatures and within the duties of hidden end
// points, and takes visible neighbours along so that the duty never falls as the temperature rises.
void ConstrainFanPoints(std::span<FanPoint> points, size_t dragged);

// What is left of `size` inside a margin of `offset` on all sides.
constexpr Rect PlotWithin(Size size, Point offset) {
  return Rect::FromEdges(offset.x, offset.y, size.width - offset.x, size.height - offset.y);
}

// How a curve gets from the left edge to its first point.
enum class CurveStart : uint8_t { kLevel, kFromBottom };

// The line through the points from `first` on, continued to both sides of `plot`.
std::vector<Point> FanCurveLine(const FAN_CURVE& curve, size_t first, CurveStart start, const Rect& plot);

// The region between `line` and the level `bottom`.
Path AreaUnder(std::span<const Point> line, int bottom);
// The line on a tint of its colour that reaches down to the level `bottom`.
void DrawTintedCurve(Canvas& canvas, std::span<const Point> line, int bottom, Color colour);
// Lines that divide the plot evenly, its edges included.
void DrawGrid(Canvas& canvas, const Rect& plot, Size cells, Color colour);

}  // namespace vantrel::gui
