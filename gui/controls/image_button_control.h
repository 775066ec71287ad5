#pragma once

#include "gui/controls/layered_control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// A picture or a patch of colour, with the hover picture over it while the pointer is there. Clicks go to the parent.
class CImageButtonControl : public CLayeredControl {
 public:
  explicit CImageButtonControl(CView& view) : CLayeredControl(view) {}

  CView* GetInnerView() override { return &back_layer(); }
  void UpdateStateColours() override;
};

// The same with the bound text on it, centred unless prop::kTitleX or kTitleY places it.
class CImageTextButtonControl final : public CImageButtonControl {
 public:
  explicit CImageTextButtonControl(CView& view);

  CLabel& label() const { return label_; }
  void BindValue(ControlValue value) override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  CLabel& label_;
};

}  // namespace vantrel::gui
