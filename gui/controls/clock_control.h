#pragma once

#include "gui/controls/button_control.h"
#include "gui/runtime/timer.h"

namespace vantrel::gui {

// The date, the weekday and the time of the real-time clock. A click, Enter or its small button calls on_activate.
class CClockControl final : public CControl {
 public:
  explicit CClockControl(CView& view);

  const CLabel& date_label() const { return date_; }
  const CLabel& time_label() const { return time_; }
  const CLabel& weekday_label() const { return weekday_; }
  CButtonControl& button() const { return button_; }

  void Activate() override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &date_.view(); }
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override { Activate(); }
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnHeightChanged() override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  CLabel& AddLine(int font_size) const;
  void ShowButtonPicture(const Picture& picture);
  void Refresh();

  CLabel& time_;
  CLabel& date_;
  CLabel& weekday_;
  CButtonControl& button_;
  CTimer refresher_{view(), [this] { Refresh(); }};
};

}  // namespace vantrel::gui
