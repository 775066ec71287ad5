#pragma once

#include "gui/controls/control.h"

namespace vantrel::gui {

// A level line across the middle of its frame, in the normal text colour of its style.
class CSeparatorControl final : public CControl {
 public:
  explicit CSeparatorControl(CView& view);

  CView* GetInnerView() override { return &line_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  CView& line_;
};

}  // namespace vantrel::gui
