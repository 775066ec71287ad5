#pragma once

#include "gui/controls/control.h"

namespace vantrel::gui {

// A bar in a track. Its value is a Progress, or a number of per cent.
class CProgressControl final : public CControl {
 public:
  explicit CProgressControl(CView& view);

  int GetBarWidth() const;

  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &view(); }
  void Draw(Canvas& canvas) override;

 private:
  int percent_ = 0;
};

}  // namespace vantrel::gui
