// Between duties, per cent and the pixels of a chart.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel {

inline constexpr int kFullDuty = 255;
// Both axes of a chart, degrees and per cent, end here.
inline constexpr int kFullScale = 100;

// To the nearest.
constexpr int Rescale(int value, int from, int to) { return (2 * value * to + from) / (2 * from); }
constexpr int DutyOfPercent(int percent) { return Rescale(percent, kFullScale, kFullDuty); }
constexpr int PercentOfDuty(int duty) { return Rescale(duty, kFullDuty, kFullScale); }

constexpr FAN_CURVE ToChartCoordinates(FAN_CURVE curve, Size plot) {
  for (int32_t& x : curve.X) x = Rescale(x, kFullScale, plot.width);
  for (int32_t& y : curve.Y) y = Rescale(kFullScale - PercentOfDuty(y), kFullScale, plot.height);
  return curve;
}

constexpr FAN_CURVE FromChartCoordinates(FAN_CURVE curve, Size plot) {
  for (int32_t& x : curve.X) x = Rescale(x, plot.width, kFullScale);
  for (int32_t& y : curve.Y) y = DutyOfPercent(Rescale(plot.height - y, plot.height, kFullScale));
  return curve;
}

constexpr FAN_CURVE_RECORD ScaleRecordToChart(FAN_CURVE_RECORD record, Size plot) {
  for (FAN_CURVE* curve : {&record.Standard, &record.Earlier, &record.Later, &record.FullSpeed, &record.Manual}) {
    *curve = ToChartCoordinates(*curve, plot);
  }
  return record;
}

}  // namespace vantrel
