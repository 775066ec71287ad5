#pragma once

#include <vector>

#include "gui/controls/control.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {

// A GuiTest on the theme's ground that plays the owner of its controls.
class ControlTest : public GuiTest {
 protected:
  explicit ControlTest(Size screen = kLayoutScreen) : GuiTest(screen) { content().SetBackgroundColour(theme::kGround); }

  // Styled, owned and, if it is focusable, in the focus order. It is its own tag.
  template <typename Control, typename... Properties>
  Control& Add(CView& parent, const Rect& frame, const Properties&... properties) {
    auto& control = parent.Add<Control>();
    control.SetTag(&control);
    control.ApplyProperties(MakeStyle(prop::kX(frame.x), prop::kY(frame.y), prop::kWidth(frame.width),
                                      prop::kHeight(frame.height), properties...));
    control.SetOwnerCallback([this](Tag, ControlEvent& event) { events_.push_back(event); });
    control.RegisterFocusable();
    return control;
  }

  void Focus(CControl& control) { runtime().focus().SetFocus(&control.view()); }
  CControl* Focused() { return ControlOf(runtime().focus().GetFocused()); }

  // Goes round the focus manager, so that many controls can look focused at once.
  static void ShowLook(CControl& control, Look look) {
    if (look == Look::kDisabled) control.SetEnableState(EnableState::kDisabled);
    if (look == Look::kFocus || look == Look::kHoverFocus) control.OnFocusGained();
    if (look == Look::kHover || look == Look::kHoverFocus) control.OnPointerOver({});
  }

  // What was reported since the last call of either.
  std::vector<ControlEvent> TakeEvents() { return std::exchange(events_, {}); }
  std::vector<EventCode> TakeCodes() {
    std::vector<EventCode> codes;
    for (const ControlEvent& event : TakeEvents()) codes.push_back(event.code);
    return codes;
  }

 private:
  std::vector<ControlEvent> events_;
};

}  // namespace vantrel::gui
