#pragma once

#include "gui/controls/control.h"

namespace vantrel::gui {

// A control whose look follows the pointer, the focus and the enable state by itself.
class CInputControl : public CControl {
 public:
  using CControl::CControl;

  void SetEnableState(EnableState state) override;

  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 protected:
  // A look without a text colour has the normal one.
  Color GetTextColour(Look look) const { return OrElse(appearance().text[look], appearance().text.normal); }
};

}  // namespace vantrel::gui
