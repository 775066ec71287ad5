#pragma once

#include "gui/controls/control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// A dial that shows a number on a round scale, and takes no input. The ruler's angles go clockwise from three o'clock.
// The track and thumb pictures are drawn pointing up, and turn with the value; without them it has a needle.
class CSliderControl final : public CControl {
 public:
  static constexpr int kFullScale = 900;

  explicit CSliderControl(CView& view);

  CLabel& label() const { return label_; }
  // Clockwise from straight up.
  int GetAngle() const { return thumb_.GetRotation(); }

  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &view(); }
  void UpdateStateColours() override;

  void Draw(Canvas& canvas) override;
  void OnWidthChanged() override { LayOut(); }
  void OnHeightChanged() override { LayOut(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  void LayOut();
  void Turn();
  // At most one full circle.
  int GetSpan() const;
  PointF PointAt(int degrees, double radius) const;
  void DrawRay(Canvas& canvas, int degrees, double from, double to, Color colour, double width) const;
  void DrawRuler(Canvas& canvas, double radius) const;

  CView& track_;
  CView& thumb_;
  CLabel& label_;
  int ruler_start_ = 135;
  int ruler_end_ = 405;
  // The value, held to the scale.
  int position_ = 0;
};

}  // namespace vantrel::gui
