#pragma once

#include <vector>

#include "gui/controls/control.h"
#include "gui/runtime/timer.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel::gui {

// A graph to look at: the curve of a fan's profile, or a history with one sample for each pixel of its width.
class CFanCurveGraphControl final : public CControl {
 public:
  // A period of the refresh timer is over.
  std::function<void()> on_tick;

  explicit CFanCurveGraphControl(CView& view);

  // Its curves are in the graph's pixels.
  void SetRecord(const FAN_CURVE_RECORD& record);
  // The oldest first. They start as zeros.
  std::span<const uint16_t> GetSamples() const { return samples_; }
  // Drops the oldest.
  void AppendSample(uint16_t sample);
  // Calls on_tick, once the owner has started it.
  CTimer& refresh_timer() { return refresh_timer_; }

  CView* GetInnerView() override { return &view(); }
  void Draw(Canvas& canvas) override;

 protected:
  bool HasOwner() const override { return on_tick || CControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  void DrawFanCurve(Canvas& canvas) const;
  void DrawHistory(Canvas& canvas) const;

  GraphFace face_ = GraphFace::kHistory;
  std::vector<uint16_t> samples_;
  int maximum_ = 0;
  FAN_CURVE_RECORD record_{};
  Point plot_offset_;
  Color line_colour_ = theme::kAccent;
  CTimer refresh_timer_{view(), [this] { Notify(on_tick); }};
};

}  // namespace vantrel::gui
