#pragma once

#include "gui/controls/layered_control.h"

namespace vantrel::gui {

// A button of pictures alone that calls on_activate. Its owner switches it between two sets of them, as for a check
// box. The first set is the normal and the focus picture of its style; the second, the hover and the hover-focus one.
class CStateImageButtonControl final : public CLayeredControl {
 public:
  explicit CStateImageButtonControl(CView& view) : CLayeredControl(view) {}

  void SetAlternate(bool alternate);

  void Activate() override;
  CView* GetInnerView() override { return &back_layer(); }
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override { Activate(); }
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 private:
  bool alternate_ = false;
};

}  // namespace vantrel::gui
