#pragma once

#include "gui/controls/layered_control.h"
#include "gui/motion/animation.h"

namespace vantrel::gui {

// A picture that is replaced with a transition. A click calls on_activate.
class CAnimatedImageControl final : public CLayeredControl {
 public:
  explicit CAnimatedImageControl(CView& view);

  // Another picture of the same image set, shown at once.
  void SetImageId(uint16_t id);
  // In place of sliding in from the right while the style's picture fades, the picture grows from its left edge.
  void SetGrowMode(bool grow) { grow_ = grow; }
  void StartTransition();

  CView* GetInnerView() override { return &view(); }
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  void ShowStep(double share);

  Picture cover_;
  CAnimation transition_;
  bool grow_ = false;
};

}  // namespace vantrel::gui
