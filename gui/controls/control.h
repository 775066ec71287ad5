#pragma once

#include <functional>

#include "gui/containers/scroll_area.h"
#include "gui/controls/widget.h"
#include "gui/style/properties.h"
#include "gui/values/control_value.h"
#include "gui/view/key_event.h"

namespace vantrel::gui {

class CLabel;

enum class EnableState : uint8_t { kNormal, kDisabled, kHidden };

// What the common properties leave for a control's own class to use. A class sets its defaults in its constructor.
struct Appearance {
  LookColours text = theme::kTextColours;
  LookColours background;
  LookColours outline = theme::kOutlineColours;
  LookColours fill = theme::kFillColours;
  Color selected_text;
  PerLook<Picture> image;
  PerLook<Picture> icon;
  std::optional<EFI_GUID> font_file;
  int font_size = 0;  // In the screen's pixels; 0 keeps the label's.
};

// The base of every control and container: style, value, the five looks, navigation keys, and reports to an owner.
// It draws no frame until a style or a class asks for one.
//
// The owner hears of the control through the callbacks that it sets; each class says which it calls, and some have
// more of their own. A callback may remove the control that calls it, and may run a modal loop.
class CControl : public CWidget {
 public:
  // Pressed: a click or Enter.
  std::function<void()> on_activate;
  // A new value was chosen or committed: an entry, an index, a position. The control shows it once the owner binds it.
  std::function<void(const ControlValue& value)> on_change;
  std::function<void(bool focused)> on_focus_change;
  // The pointer came onto the control, or left it.
  std::function<void(bool inside)> on_hover;

  explicit CControl(CView& view);

  CControl* AsControl() final { return this; }

  // The style need not outlive the call. What it does not name stays, except for a font or picture given as a file.
  void ApplyProperties(Style style);

  // An owner sets the kind and the description first, and the value last.
  ValueKind GetValueKind() const { return value_kind_; }
  void SetValueKind(ValueKind kind) { value_kind_ = kind; }
  const ValueDescription& GetValueDescription() const { return description_; }
  virtual void SetValueBuffer(ValueDescription description) { description_ = std::move(description); }
  const ControlValue& GetValue() const { return value_; }
  virtual void BindValue(ControlValue value) { value_ = std::move(value); }

  EnableState GetEnableState() const { return enable_state_; }
  virtual void SetEnableState(EnableState state);
  bool IsEnabled() const { return enable_state_ == EnableState::kNormal; }
  // Buttons and switches that are inactive look disabled, but still take input.
  void SetInactive(bool inactive);

  virtual void SetFocusable(bool focusable) { view().SetFocusable(focusable); }
  // Enters a focusable control into the focus order, or brings its entry up to date.
  virtual void RegisterFocusable();

  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }
  bool IsSelected() const { return view().IsHighlighted(); }
  Look GetLook() const;

  // What Enter does.
  virtual void Activate() {}
  // Where the children go, or the view of the text; null when there is neither.
  virtual CView* GetInnerView() { return nullptr; }
  // Shows the current look. Here that is the frame's outline and fill.
  virtual void UpdateStateColours() { UpdateFrameColours(GetLook()); }

  // Changes show with the next UpdateStateColours, or ApplyProperties for the font.
  Appearance& appearance() { return appearance_; }
  const Appearance& appearance() const { return appearance_; }

  // Scrolls the area until `item`, which is in it, lies `margin` inside the edge that hid it. Lists do so for the item
  // that their keys reach.
  static void ScrollIntoView(CScrollArea& area, const CView& item, int margin,
                             CScrollArea::Motion motion = CScrollArea::Motion::kAnimated) {
    area.Reveal(item.GetBounds(), margin, motion);
  }
  // The same at once.
  static void AlignInView(CScrollArea& area, const CView& item, int margin) {
    ScrollIntoView(area, item, margin, CScrollArea::Motion::kAtOnce);
  }

  // None of these calls UpdateStateColours; a class that shows its state does.
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  // Navigation keys become commands for the enclosing container.
  bool OnKey(const KeyEvent& key) override;
  void OnCommand(Command command) override;

 protected:
  // An override calls its base first.
  virtual void OnApplyProperties(const CScaledStyle& style);

  // Some callback is set. A class with callbacks of its own adds them.
  virtual bool HasOwner() const { return on_activate || on_change || on_focus_change || on_hover; }
  // Calls the callback, unless it is unset or the control has left the tree. A copy runs, because the owner may
  // replace the callback meanwhile. Gives the callback's answer, or what an empty one would be.
  template <typename Result, typename... Parameters, typename... Arguments>
  Result Notify(const std::function<Result(Parameters...)>& callback, Arguments&&... arguments) const {
    if (!callback || view().IsRemoved()) return Result();
    const std::function<Result(Parameters...)> running = callback;
    return running(std::forward<Arguments>(arguments)...);
  }
  // The same, but only while the control can take the focus.
  template <typename... Parameters, typename... Arguments>
  void Report(const std::function<void(Parameters...)>& callback, Arguments&&... arguments) const {
    if (view().IsFocusable()) Notify(callback, std::forward<Arguments>(arguments)...);
  }

  ControlValue& mutable_value() { return value_; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  // The disabled look for a control that is inactive, and otherwise GetLook.
  Look GetLookOrInactive() const { return inactive_ ? Look::kDisabled : GetLook(); }
  void UpdateFrameColours(Look look);
  // A soft shadow along the bottom of the frame, which is drawn that much lower to leave the shadow room in the view.
  void SetFrameShadow(bool on);
  // For a look without a text colour it is the one showing, unless that is the grey of a control that was disabled.
  Color TextColourFor(Look look, Color showing) const;
  // A label in the theme's body text.
  CLabel& AddLabel(CView& parent) const;
  // Gives it the font and size of the style, where that named any.
  void ApplyFont(CLabel& label) const;

  // For containers, on Command::kFocusGained: takes the view that the focus came through as the focus link, and
  // passes the news upwards.
  void RememberFocusedChild();

 private:
  // Over a control whose click reaches an owner.
  bool ShowsHand() const { return HasOwner() && view().IsFocusable(); }
  void ReadAppearance(const CScaledStyle& style);
  void ApplyToFrame(const CScaledStyle& style);
  void ApplyGeometry(const CScaledStyle& style);

  Appearance appearance_;
  ControlValue value_;
  ValueDescription description_;
  ValueKind value_kind_ = ValueKind::kNone;
  EnableState enable_state_ = EnableState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool inactive_ = false;
};

// The command that a navigation key stands for.
std::optional<Command> NavigationCommand(KeyAction action);

// Null for no view, and for one that is not a control's frame.
inline CControl* ControlOf(const CView* view) {
  return view && view->GetController() ? view->GetController()->AsControl() : nullptr;
}

}  // namespace vantrel::gui
