#include "gui/controls/slider_control.h"

#include <cmath>
#include <numbers>

#include "gui/runtime/runtime.h"
#include "gui/values/value_text.h"

namespace vantrel::gui {
namespace {

constexpr int kFullCircle = 360;
constexpr int kQuarterCircle = 90;

struct Tick {
  int step;  // Degrees.
  double width;
  double length;
};
constexpr Tick kMajorTick{30, 3, 8};
constexpr Tick kMinorTick{6, 2, 5};

// Shares of the dial's height.
constexpr double kRulerRadius = 0.4;
constexpr double kNeedleLength = 0.23;
constexpr double kLabelTop = 0.57;

constexpr int kNumberFontSize = 10;
constexpr double kNumberDistance = 21;  // From the ruler's outer edge to a number's centre.
constexpr double kNeedleWidth = 3;
constexpr double kHubRadius = 5;

}  // namespace

CSliderControl::CSliderControl(CView& view)
    : CControl(view),
      track_(content_view().AddChild()),
      thumb_(content_view().AddChild()),
      label_(AddLabel(content_view())) {
  label_.SetFontFile(kSemiboldFont);
  label_.SetHorizontalAlignment(TextAlign::kCenter);
  label_.view().SetAutoHeight(true);
  label_.SetText(u"0");
  view.SetCached(true);
  Turn();
}

void CSliderControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto image = style.Get(prop::kDialImage)) ShowPicture(view(), *image);
  if (const auto image = style.Get(prop::kTrackImage)) ShowPicture(track_, *image);
  if (const auto image = style.Get(prop::kThumbImage)) ShowPicture(thumb_, *image);
  style.Read(prop::kRulerStart, ruler_start_);
  style.Read(prop::kRulerEnd, ruler_end_);
  ApplyFont(label_);
  LayOut();
  Turn();
  UpdateStateColours();
}

void CSliderControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  const ValueKind kind = GetValueKind();
  const auto* bits = std::get_if<uint64_t>(&GetValue());
  const uint64_t number = bits ? ReadNumberValue(*bits, kind) : 0;
  const bool negative = IsSigned(kind) && static_cast<int64_t>(number) < 0;
  position_ = negative ? 0 : static_cast<int>(std::min<uint64_t>(number, kFullScale));
  Turn();

  const auto* range = IsSigned(kind) ? std::get_if<NumberRange>(&GetValueDescription()) : nullptr;
  label_.SetText(NumberToDisplayText(number, kind, range ? range->display : NumberDisplay::kSigned));
}

void CSliderControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  UpdateStateColours();
}

void CSliderControl::UpdateStateColours() {
  label_.view().SetColour(IsEnabled() ? appearance().text.normal : appearance().text.disabled);
  view().SetNeedsRender();
}

int CSliderControl::GetSpan() const { return std::clamp(ruler_end_ - ruler_start_, 0, kFullCircle); }

void CSliderControl::Turn() {
  const int angle = GetSpan() * position_ / kFullScale + ruler_start_ + kQuarterCircle;
  if (angle != GetAngle()) view().SetNeedsRender();
  track_.SetRotation(angle);
  thumb_.SetRotation(angle);
}

void CSliderControl::LayOut() {
  CControl::OnWidthChanged();
  CControl::OnHeightChanged();
  const Rect dial = content_view().GetLocalBounds();
  for (CView* turning : {&track_, &thumb_}) {
    turning->SetSize(dial.GetSize());
    turning->SetPivot(dial.Center());
  }
  label_.view().SetWidth(dial.width);
  label_.view().SetY(static_cast<int>(dial.height * kLabelTop));
  label_.FitView();
}

PointF CSliderControl::PointAt(int degrees, double radius) const {
  const double radians = degrees * 2 * std::numbers::pi / kFullCircle;
  const PointF centre = ToPointF(view().GetLocalBounds().Center());
  return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

void CSliderControl::DrawRay(Canvas& canvas, int degrees, double from, double to, Color colour, double width) const {
  canvas.StrokePath(Path().MoveTo(PointAt(degrees, from)).LineTo(PointAt(degrees, to)), colour, width);
}

void CSliderControl::DrawRuler(Canvas& canvas, double radius) const {
  const Font font = runtime().fonts().Get(runtime().ScaleY(kNumberFontSize));
  const double scale = runtime().vertical_scale();
  const Color major_colour = IsEnabled() ? theme::kAccent : theme::kDisabled;
  const int span = GetSpan();
  for (int offset = 0; offset <= span; offset += kMinorTick.step) {
    const int degrees = ruler_start_ + offset;
    const bool major = offset % kMajorTick.step == 0;
    const Tick& tick = major ? kMajorTick : kMinorTick;
    DrawRay(canvas, degrees, radius, radius - tick.length * scale, major ? major_colour : theme::kLine, tick.width);
    // Zero has no digits, and the end of a full circle lies on it.
    if (!major || offset == 0 || offset == kFullCircle) continue;
    const Text number = NumberToDisplayText(kFullScale * offset / span, ValueKind::kUint16, NumberDisplay::kUnsigned);
    const PointF centre = PointAt(degrees, radius - kNumberDistance * scale);
    const Point baseline{static_cast<int>(std::lround(centre.x)) - font.Measure(number) / 2,
                         static_cast<int>(std::lround(centre.y)) + font.PixelSize() / 3};
    font.Draw(canvas, baseline, number, IsEnabled() ? theme::kMuted : theme::kDisabled);
  }
}

void CSliderControl::Draw(Canvas& canvas) {
  const int height = view().GetHeight();
  DrawRuler(canvas, height * kRulerRadius);
  if (track_.IsBackgroundImageShown() || thumb_.IsBackgroundImageShown()) return;
  const Color colour = label_.view().GetColour();
  DrawRay(canvas, GetAngle() - kQuarterCircle, 0, height * kNeedleLength, colour, kNeedleWidth);
  canvas.FillCircle(PointAt(0, 0), kHubRadius, colour);
}

}  // namespace vantrel::gui
