#pragma once

#include <vector>

#include "gui/controls/control.h"
#include "gui/runtime/timer.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel::gui {

// A graph to look at: the curve of a fan's profile, or a history with one sample for each pixel of its width.
class CFanCurveGraphControl final : public CControl {
 public:
  explicit CFanCurveGraphControl(CView& view);

  // Its curves are in the graph's pixels.
  void SetRecord(const FAN_CURVE_RECORD& record);
  // The oldest first. They start as zeros.
  std::span<const uint16_t> GetSamples() const { return samples_; }
  // Drops the oldest.
  void AppendSample(uint16_t sample);
  // Reports kTick, once the owner has started it.
  CTimer& refresh_timer() { return refresh_timer_; }

  CView* GetInnerView() override { return &view(); }
  void Draw(Canvas& canvas) override;

 private:
  void OnApplyProperties(const ScaledStyle& style) override;
  void DrawFanCurve(Canvas& canvas) const;
  void DrawHistory(Canvas& canvas) const;

  GraphFace face_ = GraphFace::kHistory;
  std::vector<uint16_t> samples_;
  int maximum_ = 0;
  FAN_CURVE_RECORD record_{};
  Point plot_offset_;
  Color line_colour_ = theme::kAccent;
  CTimer refresh_timer_{view(), [this] { NotifyOwner({EventCode::kTick}); }};
};

}  // namespace vantrel::gui
