#include "gui/charts/fan_plot.h"

#include <optional>

namespace vantrel::gui {
namespace {

constexpr int kFullScale = 100;
constexpr int kDegreesBetweenPoints = 5;
constexpr int kCurveWidth = 2;
constexpr uint8_t kTintAlpha = 0x24;

// value * to / from, with a half added before it is cut towards zero.
constexpr int Rescale(int value, int from, int to) { return (2 * value * to + from) / (2 * from); }

bool Touches(const Rect& left, const Rect& right) { return TemperatureAtX(right.x) <= TemperatureAtX(left.Right()); }

// An inner point may reach an end point's temperature, but keeps its distance from another inner one.
std::optional<int> TemperatureToStopAt(std::span<const FanPoint> points, size_t index) {
  if (index == 0 || index + 1 >= points.size()) return std::nullopt;
  const Rect& own = points[index].frame;
  const Rect& left = points[index - 1].frame;
  const Rect& right = points[index + 1].frame;

  const bool left_is_end = index == 1;
  if (left_is_end && own.x < left.x) return TemperatureAtX(left.x);
  if (!left_is_end && Touches(left, own)) return TemperatureAtX(left.x) + kDegreesBetweenPoints;

  const bool right_is_end = index + 2 == points.size();
  if (right_is_end && own.x > right.x) return TemperatureAtX(right.x);
  if (!right_is_end && Touches(own, right)) return TemperatureAtX(right.x) - kDegreesBetweenPoints;
  return std::nullopt;
}

void ConstrainDuty(std::span<FanPoint> points, size_t index) {
  // Limited first, so that no neighbour is pushed to where the dragged point itself may not go.
  int& y = points[index].frame.y;
  if (!points.front().visible) y = std::min(y, points.front().frame.y);
  if (!points.back().visible) y = std::max(y, points.back().frame.y);

  for (size_t i = index; i-- > 0 && points[i].visible && points[i].frame.y < y;) points[i].frame.y = y;
  for (size_t i = index + 1; i < points.size() && points[i].visible && points[i].frame.y > y; ++i) {
    points[i].frame.y = y;
  }
}

}  // namespace

int TemperatureAtX(int x) { return Rescale(x, kFanPlot.width, kFullScale); }
int XOfTemperature(int degrees) { return Rescale(degrees, kFullScale, kFanPlot.width); }
int DutyAtY(int y) { return Rescale(kFanPlot.height - y, kFanPlot.height, kFullScale); }

void ConstrainFanPoints(std::span<FanPoint> points, size_t dragged) {
  if (const auto degrees = TemperatureToStopAt(points, dragged)) points[dragged].frame.x = XOfTemperature(*degrees);
  ConstrainDuty(points, dragged);
}

std::vector<Point> FanCurveLine(const FAN_CURVE& curve, size_t first, CurveStart start, const Rect& plot) {
  const auto point = [&](size_t i) { return plot.Origin() + Point{curve.X[i], curve.Y[i]}; };
  std::vector<Point> line{{plot.x, plot.Bottom()}};
  line.push_back(start == CurveStart::kLevel ? Point{plot.x, point(first).y} : Point{point(first).x, plot.Bottom()});
  for (size_t i = first; i < FAN_CURVE::kPoints; ++i) line.push_back(point(i));
  line.push_back({plot.Right(), line.back().y});
  return line;
}

Path AreaUnder(std::span<const Point> line, int bottom) {
  Path area;
  if (line.empty()) return area;
  area.MoveTo(ToPointF({line.front().x, bottom}));
  for (const Point point : line) area.LineTo(ToPointF(point));
  area.LineTo(ToPointF({line.back().x, bottom})).Close();
  return area;
}

void DrawTintedCurve(Canvas& canvas, std::span<const Point> line, int bottom, Color colour) {
  canvas.FillPath(AreaUnder(line, bottom), colour.WithAlpha(kTintAlpha));
  canvas.DrawPolyline(line, colour, kCurveWidth);
}

void DrawGrid(Canvas& canvas, const Rect& plot, Size cells, Color colour) {
  for (int column = 0; column <= cells.width; ++column) {
    canvas.FillRect({plot.x + Rescale(column, cells.width, plot.width), plot.y, 1, plot.height + 1}, colour);
  }
  for (int row = 0; row <= cells.height; ++row) {
    canvas.FillRect({plot.x, plot.y + Rescale(row, cells.height, plot.height), plot.width + 1, 1}, colour);
  }
}

}  // namespace vantrel::gui
