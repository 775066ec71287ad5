#pragma once

#include <type_traits>
#include <vector>

#include "gui/charts/fan_curve_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/controls/action_item_control.h"
#include "gui/controls/date_time_control.h"
#include "gui/controls/drop_list_control.h"
#include "gui/controls/edit_control.h"
#include "gui/controls/text_control.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {

// Which of its callbacks a control called.
enum class Heard : uint8_t {
  kActivate,
  kChange,
  kFocusGained,
  kFocusLost,
  kPointerEntered,
  kPointerLeft,
  kKey,
  kBack,
  kTick,
  kEditorOpened,
  kEditorClosed,
  kFocusCameIn,
  kFocusWentOut,
  kFocusRemembered,
  kClick,
  kEditStarted,
  kAction,
  kPointsMoved,
};

struct HeardEvent {
  Heard what;
  ControlValue value = {};  // For kChange, and an ItemAction as a number for kAction.
  KeyEvent key = {};
  const CControl* control = nullptr;  // For kFocusRemembered.
};

// A GuiTest on the theme's ground that plays the owner of its controls.
class ControlTest : public GuiTest {
 protected:
  explicit ControlTest(Size screen = kLayoutScreen) : GuiTest(screen) { content().SetBackgroundColour(theme::kGround); }

  // Styled, listened to and, if it is focusable, in the focus order.
  template <typename Control, typename... Properties>
  Control& Add(CView& parent, const Rect& frame, const Properties&... properties) {
    auto& control = parent.Add<Control>();
    control.ApplyProperties(MakeStyle(prop::kX(frame.x), prop::kY(frame.y), prop::kWidth(frame.width),
                                      prop::kHeight(frame.height), properties...));
    Listen(control);
    control.RegisterFocusable();
    return control;
  }

  // Sets every callback that the control's class has.
  template <typename Control>
  void Listen(Control& control) {
    control.on_activate = [this] { Hear(Heard::kActivate); };
    control.on_change = [this](const ControlValue& value) { heard_.push_back({Heard::kChange, value}); };
    control.on_focus_change = [this](bool focused) { Hear(focused ? Heard::kFocusGained : Heard::kFocusLost); };
    control.on_hover = [this](bool inside) { Hear(inside ? Heard::kPointerEntered : Heard::kPointerLeft); };
    if constexpr (std::is_base_of_v<CPageContainer, Control>) {
      control.on_key = [this](const KeyEvent& key) {
        heard_.push_back({.what = Heard::kKey, .key = key});
        return false;
      };
      control.on_tick = [this] { Hear(Heard::kTick); };
    }
    if constexpr (std::is_base_of_v<CVantrelSetupPageContainer, Control>) {
      control.on_focus_remembered = [this](const CControl& focused) {
        heard_.push_back({.what = Heard::kFocusRemembered, .control = &focused});
      };
    }
    if constexpr (std::is_base_of_v<CPanelContainer, Control>) {
      control.on_focus_moved = [this](bool entered) { Hear(entered ? Heard::kFocusCameIn : Heard::kFocusWentOut); };
    }
    if constexpr (std::is_base_of_v<CTextControl, Control>) control.on_click = [this] { Hear(Heard::kClick); };
    if constexpr (std::is_base_of_v<CDropListControl, Control>) control.on_back = [this] { Hear(Heard::kBack); };
    if constexpr (std::is_base_of_v<CDateTimeControl, Control>) {
      control.on_editing = [this](bool open) { Hear(open ? Heard::kEditorOpened : Heard::kEditorClosed); };
    }
    if constexpr (std::is_base_of_v<CEditControl, Control>) {
      control.on_edit_started = [this] { Hear(Heard::kEditStarted); };
      control.on_password_key = [this](const KeyEvent& key) { heard_.push_back({.what = Heard::kKey, .key = key}); };
    }
    if constexpr (std::is_base_of_v<CActionItemControl, Control>) {
      control.on_action = [this](ItemAction action) {
        heard_.push_back({Heard::kAction, static_cast<uint64_t>(action)});
      };
    }
    if constexpr (std::is_base_of_v<CFanCurveContainer, Control>) {
      control.on_points_moved = [this] { Hear(Heard::kPointsMoved); };
    }
  }

  // For a control with no owner.
  static void Unlisten(CControl& control) {
    control.on_activate = {};
    control.on_change = {};
    control.on_focus_change = {};
    control.on_hover = {};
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
  std::vector<HeardEvent> TakeEvents() { return std::exchange(heard_, {}); }
  std::vector<Heard> TakeCodes() {
    std::vector<Heard> codes;
    for (const HeardEvent& event : TakeEvents()) codes.push_back(event.what);
    return codes;
  }

 private:
  void Hear(Heard what) { heard_.push_back({what}); }

  std::vector<HeardEvent> heard_;
};

}  // namespace vantrel::gui
