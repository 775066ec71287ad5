#include "gui/charts/fan_curve_container.h"

#include "gui/charts/fan_plot.h"
#include "gui/runtime/runtime.h"
#include "platform/format.h"
#include "resources/string_ids.h"

namespace vantrel::gui {
namespace {

// Half a handle, so that a handle's middle lies on the curve.
constexpr Point kDefaultPlotOffset{10, 10};
constexpr Size kGridCells{10, 5};
constexpr int kSavedCurveWidth = 2;

constexpr Size kReadoutSize{140, 25};
constexpr Point kReadoutOffset{0, 32};
// What the readout needs between the pointer and the screen's edges.
constexpr Size kReadoutRoom{115, 57};

}  // namespace

// Remembers the order of the handles, and leaves them where they are put.
class CFanCurvePointLayout final : public CLayout {
 public:
  explicit CFanCurvePointLayout(CView& chart) : chart_(chart) {}

  std::span<CView* const> handles() const {
    return std::span(items()).first(std::min(items().size(), FAN_CURVE::kPoints));
  }

  void OnChildAdded(CView& /*view*/, CView& child) override {
    child.SetAcceptsPointer(true);
    child.SetExcludedFromLayout(true);
    child.SetVisible(false);
    child.AddObserver(ViewEvent::kX | ViewEvent::kY, [&chart = chart_] { chart.SetNeedsRender(); });
    AddItem(child);
  }

 private:
  void ArrangeChildren(CView& /*view*/) override {}

  CView& chart_;
};

CFanCurveContainer::CFanCurveContainer(CView& view)
    : CControl(view),
      points_(content_view().Add<CDragArea>()),
      layout_(points_.view().SetLayout<CFanCurvePointLayout>(view)),
      plot_offset_(kDefaultPlotOffset) {
  view.SetCached(true);
  points_.on_move = [this](CView& handle, Point wanted) { Drag(handle, wanted); };
  points_.on_drop = [this] { Drop(); };
}

void CFanCurveContainer::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const FAN_CURVE_RECORD* record = style.Get(prop::kFanCurve).value_or(nullptr)) {
    record_ = *record;
    fan_stop_ = record->FanStopEnabled != 0;
    curve_kind_ = record->CurveKind;
  }
  style.Read(prop::kPlotX, plot_offset_.x);
  style.Read(prop::kPlotY, plot_offset_.y);
  view().SetNeedsRender();
}

void CFanCurveContainer::SetRecord(const FAN_CURVE_RECORD& record) {
  record_ = record;
  view().SetNeedsRender();
}

void CFanCurveContainer::SetCurveMode(FanProfile mode) {
  mode_ = mode;
  const auto handles = layout_.handles();
  for (CView* handle : handles) {
    handle->SetVisible(mode == FanProfile::kManual && handle != handles.front() && handle != handles.back());
  }
  view().SetNeedsRender();
}

void CFanCurveContainer::SetFanStop(bool on) {
  fan_stop_ = on;
  view().SetNeedsRender();
}

FAN_CURVE CFanCurveContainer::GetPointPositions() const {
  FAN_CURVE curve = record_.Manual;
  for (size_t i = 0; const CView* handle : layout_.handles()) {
    curve.X[i] = handle->GetX();
    curve.Y[i++] = handle->GetY();
  }
  return curve;
}

void CFanCurveContainer::SetPointPositions(const FAN_CURVE& curve) {
  const auto handles = layout_.handles();
  for (size_t i = 0; i < handles.size(); ++i) handles[i]->SetPosition({curve.X[i], curve.Y[i]});
}

void CFanCurveContainer::SavePoints() {
  record_.Manual = GetPointPositions();
  record_.FanStopEnabled = fan_stop_;
  record_.CurveKind = curve_kind_;
  if (mode_ == FanProfile::kManual) changed_ = false;
  view().SetNeedsRender();
}

void CFanCurveContainer::RestorePoints() {
  if (mode_ != FanProfile::kManual) return;
  SetPointPositions(record_.Manual);
  SavePoints();
}

void CFanCurveContainer::Drag(CView& handle, Point wanted) {
  const auto handles = layout_.handles();
  const size_t index = std::ranges::find(handles, &handle) - handles.begin();
  if (mode_ != FanProfile::kManual || index == handles.size()) return;

  std::vector<FanPoint> points;
  for (const CView* each : handles) points.push_back({each->GetFrame(), each->IsVisible()});
  const Range heights{0, points_.view().GetHeight() - handle.GetHeight()};
  points[index].frame = Rect::At({Range{0, kFanPlot.width}.Clamp(wanted.x), heights.Clamp(wanted.y)}, handle.GetSize());
  ConstrainFanPoints(points, index);
  for (size_t i = 0; i < handles.size(); ++i) handles[i]->SetPosition(points[i].frame.Origin());
  ShowReadout(handle.GetPosition());
}

void CFanCurveContainer::ShowReadout(Point position) const {
  const Point pointer = runtime().events().pointer_position();
  const Size screen = runtime().screen_size();
  if (pointer.x + kReadoutRoom.width >= screen.width || pointer.y + kReadoutRoom.height >= screen.height) return;
  CToolTip& tip = runtime().tool_tip();
  tip.view().SetFrame(Rect::At(pointer + kReadoutOffset, kReadoutSize));
  const Text readout =
      runtime().services().TextOf(strings::kFanPointReadout, u"Temperature: %d°C\nFan Power Duty: %d%%");
  tip.SetToolTipText(Format(readout, TemperatureAtX(position.x), DutyAtY(position.y)));
  tip.view().SetVisible(true);
  tip.view().BringToFront();
}

void CFanCurveContainer::Drop() {
  CView& tip = runtime().tool_tip().view();
  tip.SetVisible(false);
  tip.SendToBack();
  changed_ = true;
  Notify(on_points_moved);
}

void CFanCurveContainer::Draw(Canvas& canvas) {
  CControl::Draw(canvas);
  if (layout_.handles().empty()) return;
  const Rect plot = PlotWithin({view().GetWidth(), content_view().GetHeight()}, plot_offset_);
  DrawGrid(canvas, plot, kGridCells, theme::kLine);
  if (mode_ != FanProfile::kManual) {
    const FAN_CURVE* preset = record_.CurveOf(mode_);
    if (preset)
      DrawTintedCurve(canvas, FanCurveLine(*preset, 0, CurveStart::kLevel, plot), plot.Bottom(), theme::kAccent);
    return;
  }
  // The first point only bounds the others.
  const CurveStart start = fan_stop_ ? CurveStart::kFromBottom : CurveStart::kLevel;
  canvas.DrawPolyline(FanCurveLine(record_.Manual, 1, start, plot), theme::kStrongLine, kSavedCurveWidth);
  DrawTintedCurve(canvas, FanCurveLine(GetPointPositions(), 1, start, plot), plot.Bottom(), theme::kAccent);
}

void CFanCurveContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  points_.view().SetWidth(content_view().GetWidth());
}

void CFanCurveContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  points_.view().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
