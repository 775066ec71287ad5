#pragma once

#include "gui/controls/control.h"

namespace vantrel::gui {

// The base of the controls that consist of two pictures, one over the other, and show their state by them.
class CLayeredControl : public CControl {
 public:
  void SetEnableState(EnableState state) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CLayeredControl(CView& view);

  void OnApplyProperties(const CScaledStyle& style) override;
  CView& back_layer() const { return back_; }
  CView& front_layer() const { return front_; }

 private:
  CView& back_;
  CView& front_;
};

}  // namespace vantrel::gui
