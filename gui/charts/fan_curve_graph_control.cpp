#include "gui/charts/fan_curve_graph_control.h"

#include "gui/charts/fan_plot.h"
#include "gui/runtime/runtime.h"
#include "resources/picture_ids.h"

namespace vantrel::gui {
namespace {

constexpr Size kGridCells{5, 4};

}  // namespace

CFanCurveGraphControl::CFanCurveGraphControl(CView& view) : CControl(view) { view.SetCached(true); }

void CFanCurveGraphControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const int count = style.Get(prop::kWidth).value_or(0); count > 0) samples_.assign(count, 0);
  if (const FAN_CURVE_RECORD* record = style.Get(prop::kFanCurve).value_or(nullptr)) record_ = *record;
  style.Read(prop::kPlotX, plot_offset_.x);
  style.Read(prop::kPlotY, plot_offset_.y);
  style.Read(prop::kLineColour, line_colour_);
  style.Read(prop::kGraphFace, face_);
  style.Read(prop::kGraphMaximum, maximum_);
  ShowPicture(view(), appearance().image.normal);
  view().SetNeedsRender();
}

void CFanCurveGraphControl::SetRecord(const FAN_CURVE_RECORD& record) {
  record_ = record;
  view().SetNeedsRender();
}

void CFanCurveGraphControl::AppendSample(uint16_t sample) {
  if (samples_.empty()) return;
  samples_.erase(samples_.begin());
  samples_.push_back(sample);
  view().SetNeedsRender();
}

void CFanCurveGraphControl::Draw(Canvas& canvas) {
  CControl::Draw(canvas);
  if (face_ == GraphFace::kFanCurve) return DrawFanCurve(canvas);
  DrawHistory(canvas);
}

void CFanCurveGraphControl::DrawFanCurve(Canvas& canvas) const {
  const FAN_CURVE* chosen = record_.CurveOf(record_.Profile);
  if (!chosen) return;
  FAN_CURVE curve = *chosen;
  if (record_.Profile == FanProfile::kManual) curve.Y[0] = curve.Y[1];
  const Rect plot = PlotWithin({view().GetWidth(), content_view().GetHeight()}, plot_offset_);
  DrawGrid(canvas, plot, kGridCells, theme::kLine);
  DrawTintedCurve(canvas, FanCurveLine(curve, 0, CurveStart::kLevel, plot), plot.Bottom(), line_colour_);
}

void CFanCurveGraphControl::DrawHistory(Canvas& canvas) const {
  if (maximum_ <= 0) return;
  const int last_row = view().GetHeight() - 1;
  std::vector<Point> line;
  line.reserve(samples_.size());
  for (int x = 0; const int sample : samples_) {
    line.push_back({x++, last_row - last_row * std::min(sample, maximum_) / maximum_});
  }
  const EFI_GUID& set = appearance().image.normal.source;
  if (const Bitmap* fill = runtime().images().GetImageById(set, pictures::kChartHistoryFill)) {
    const auto saved = canvas.Save();
    canvas.ClipPath(AreaUnder(line, view().GetHeight()));
    canvas.DrawBitmapScaled(*fill, view().GetLocalBounds());
  }
  canvas.DrawPolyline(line, line_colour_);
}

}  // namespace vantrel::gui
