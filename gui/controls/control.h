#pragma once

#include "gui/controls/control_event.h"
#include "gui/controls/widget.h"
#include "gui/style/properties.h"

namespace vantrel::gui {

class CLabel;

enum class EnableState : uint8_t { kNormal, kDisabled, kHidden };

// The edge of a viewport that an item is brought to: top or left, bottom or right.
enum class Edge : uint8_t { kLeading, kTrailing };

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
class CControl : public CWidget {
 public:
  explicit CControl(CView& view);

  CControl* AsControl() final { return this; }

  // The style need not outlive the call. What it does not name stays, except for a font or picture given as a file.
  void ApplyProperties(Style style);

  Tag GetTag() const { return tag_; }
  void SetTag(Tag tag) { tag_ = tag; }
  void SetOwnerCallback(OwnerCallback callback) { owner_ = std::move(callback); }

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

  // Glides `moved` until `item`, which is in it, lies `margin` inside that edge of the viewport.
  void ScrollIntoView(CView& moved, const CView& item, const CView& viewport, int margin, Orientation axis, Edge edge);
  // The same up or down, at once.
  void AlignInView(CView& moved, const CView& item, const CView& viewport, int margin, Edge edge);
  // Ends such a glide where it is.
  void StopScrolling();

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
  virtual void OnApplyProperties(const ScaledStyle& style);

  bool HasOwnerCallback() const { return static_cast<bool>(owner_); }
  bool HasOwner() const { return owner_ && tag_; }
  bool CanReport() const { return HasOwner() && view().IsFocusable(); }
  // Calls the owner, if there is a callback and the control is still in the tree. Gives what the owner made of it.
  ControlEvent NotifyOwner(ControlEvent event);
  // The same, but only if CanReport.
  void Report(EventCode code, ControlValue value = {});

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
  void ReadAppearance(const ScaledStyle& style);
  void ApplyToFrame(const ScaledStyle& style);
  void ApplyGeometry(const ScaledStyle& style);

  Appearance appearance_;
  Tag tag_ = nullptr;
  OwnerCallback owner_;
  ControlValue value_;
  ValueDescription description_;
  ValueKind value_kind_ = ValueKind::kNone;
  EnableState enable_state_ = EnableState::kNormal;
  bool hovered_ = false;
  bool focused_ = false;
  bool inactive_ = false;
  std::unique_ptr<CAnimation> scroll_;
};

// The command that a navigation key stands for.
std::optional<Command> NavigationCommand(KeyAction action);

// Null for no view, and for one that is not a control's frame.
inline CControl* ControlOf(const CView* view) {
  return view && view->GetController() ? view->GetController()->AsControl() : nullptr;
}

}  // namespace vantrel::gui
