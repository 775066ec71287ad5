#pragma once

#include "gui/containers/drag_area.h"
#include "gui/controls/control.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel::gui {

class CFanCurvePointLayout;

// The chart of one fan. Its children are the handles of the five points of the manual curve, from left to right. In
// the manual profile the inner ones can be dragged, and the end of each drag calls on_points_moved.
class CFanCurveContainer final : public CControl {
 public:
  std::function<void()> on_points_moved;

  explicit CFanCurveContainer(CView& view);

  // Its curves are in the plot's pixels. Setting it changes neither the handles nor the state below.
  const FAN_CURVE_RECORD& GetRecord() const { return record_; }
  void SetRecord(const FAN_CURVE_RECORD& record);

  FanProfile GetCurveMode() const { return mode_; }
  void SetCurveMode(FanProfile mode);
  // With it, the manual curve stays at the bottom up to its first inner point.
  bool HasFanStop() const { return fan_stop_; }
  void SetFanStop(bool on);
  FanCurveKind GetCurveKind() const { return curve_kind_; }
  void SetCurveKind(FanCurveKind kind) { curve_kind_ = kind; }
  // Whether a point was dragged since the points were saved.
  bool IsChanged() const { return changed_; }

  FAN_CURVE GetPointPositions() const;
  void SetPointPositions(const FAN_CURVE& curve);
  // Into the record, with the fan stop and the curve's kind.
  void SavePoints();
  // From the record, in the manual profile alone.
  void RestorePoints();

  CView* GetInnerView() override { return &points_.view(); }

  void Draw(Canvas& canvas) override;
  bool OnKey(const KeyEvent& key) override { return false; }
  void OnCommand(Command command) override { view().BubbleCommand(command); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasOwner() const override { return on_points_moved || CControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  void Drag(CView& handle, Point wanted);
  void Drop();
  void ShowReadout(Point position) const;

  CDragArea& points_;
  CFanCurvePointLayout& layout_;
  Point plot_offset_;
  FAN_CURVE_RECORD record_{};
  FanProfile mode_ = FanProfile::kManual;
  FanCurveKind curve_kind_ = FanCurveKind::kPwm;
  bool fan_stop_ = false;
  bool changed_ = false;
};

}  // namespace vantrel::gui
