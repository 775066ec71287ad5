#include "gui/controls/control.h"

#include "gui/runtime/runtime.h"
#include "gui/text/label.h"

namespace vantrel::gui {
namespace {

constexpr std::pair<KeyAction, Command> kNavigationKeys[] = {
    {KeyAction::kLeft, Command::kLeft},     {KeyAction::kRight, Command::kRight},
    {KeyAction::kUp, Command::kUp},         {KeyAction::kDown, Command::kDown},
    {KeyAction::kPageUp, Command::kPageUp}, {KeyAction::kPageDown, Command::kPageDown},
    {KeyAction::kNext, Command::kTab},      {KeyAction::kHome, Command::kHome},
    {KeyAction::kEnd, Command::kEnd},
};

}  // namespace

CControl::CControl(CView& view) : CWidget(view) {
  SetContentOffset({});
  SetFrameInset(0);
  view.SetFill(false);
  view.SetBorder(false);
  view.SetEnabled(true);
  view.SetAcceptsPointer(true);
}

void CControl::SetEnableState(EnableState state) {
  enable_state_ = state;
  // A control that is not enabled ignores the pointer, so it would never hear that the pointer left.
  if (hovered_ && !IsEnabled()) CControl::OnPointerLeave({});
  // Showing a view arranges its siblings, and every refresh of a page comes here for every row.
  if (const bool visible = state != EnableState::kHidden; visible != view().IsVisible()) view().SetVisible(visible);
  view().SetEnabled(IsEnabled());
}

void CControl::SetInactive(bool inactive) {
  inactive_ = inactive;
  UpdateStateColours();
}

void CControl::RegisterFocusable() {
  if (view().IsFocusable()) runtime().focus().AddFocusable(view(), IsEnabled());
}

Look CControl::GetLook() const {
  if (enable_state_ == EnableState::kDisabled) return Look::kDisabled;
  if (hovered_) return focused_ ? Look::kHoverFocus : Look::kHover;
  return focused_ ? Look::kFocus : Look::kNormal;
}

void CControl::UpdateFrameColours(Look look) {
  SetFrameColours(OrElse(appearance_.outline[look], GetOutlineColour()),
                  OrElse(appearance_.fill[look], GetFillColour()));
}

Color CControl::TextColourFor(Look look, Color showing) const {
  const LookColours& text = appearance_.text;
  return OrElse(text[look], showing == text.disabled ? OrElse(text.normal, showing) : showing);
}

CLabel& CControl::AddLabel(CView& parent) const {
  auto& label = parent.Add<CLabel>();
  label.SetFontSize(runtime().ScaleY(theme::kBodySize));
  label.view().SetColour(appearance_.text.normal);
  return label;
}

void CControl::ApplyFont(CLabel& label) const {
  if (appearance_.font_file) label.SetFontFile(appearance_.font_file);
  if (appearance_.font_size != 0) label.SetFontSize(appearance_.font_size);
}

void CControl::OnPointerOver(const PointerEvent& event) {
  if (std::exchange(hovered_, true)) return;
  view().BubbleCommand(Command::kPointerEntered);
  if (ShowsHand()) runtime().pointer_sprite().SetShape(PointerShape::kHand);
}

void CControl::OnPointerLeave(const PointerEvent& event) {
  hovered_ = false;
  view().BubbleCommand(Command::kPointerLeft);
  if (ShowsHand()) runtime().pointer_sprite().SetShape(PointerShape::kArrow);
}

void CControl::OnFocusGained() {
  focused_ = true;
  runtime().focus().SetLastFocusedView(&view());
  view().BubbleCommand(Command::kFocusGained);
}

void CControl::OnFocusLost() {
  focused_ = false;
  view().BubbleCommand(Command::kFocusLost);
}

std::optional<Command> NavigationCommand(KeyAction action) {
  const auto* entry = std::ranges::find(kNavigationKeys, action, &std::pair<KeyAction, Command>::first);
  return entry == std::end(kNavigationKeys) ? std::nullopt : std::optional(entry->second);
}

bool CControl::OnKey(const KeyEvent& key) {
  const auto command = NavigationCommand(key.action);
  if (command) view().BubbleCommand(*command);
  return command.has_value();
}

void CControl::OnCommand(Command command) {
  if (command == Command::kRevealFocus || command == Command::kFocusGained || command == Command::kFocusLost) {
    view().BubbleCommand(command);
  }
}

void CControl::RememberFocusedChild() {
  CFocusManager& focus = runtime().focus();
  view().SetFocusLink(focus.GetLastFocusedView());
  focus.SetLastFocusedView(&view());
  view().BubbleCommand(Command::kFocusGained);
}

}  // namespace vantrel::gui
