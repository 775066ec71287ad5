#include "gui/controls/control.h"

#include "gui/runtime/runtime.h"
#include "gui/text/label.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kScrollMilliseconds = 100;

constexpr std::pair<KeyAction, Command> kNavigationKeys[] = {
    {KeyAction::kLeft, Command::kLeft},     {KeyAction::kRight, Command::kRight},
    {KeyAction::kUp, Command::kUp},         {KeyAction::kDown, Command::kDown},
    {KeyAction::kPageUp, Command::kPageUp}, {KeyAction::kPageDown, Command::kPageDown},
    {KeyAction::kNext, Command::kTab},      {KeyAction::kHome, Command::kHome},
    {KeyAction::kEnd, Command::kEnd},
};

// How far the item has to move to lie `margin` inside that edge of the viewport.
Point DistanceToEdge(const CView& item, const CView& viewport, int margin, Orientation axis, Edge edge) {
  const Rect from = item.GetBounds();
  const Rect to = viewport.GetBounds();
  const Point distance = edge == Edge::kLeading
                             ? Point{to.x + margin - from.x, to.y + margin - from.y}
                             : Point{to.Right() - margin - from.Right(), to.Bottom() - margin - from.Bottom()};
  return axis == Orientation::kVertical ? Point{0, distance.y} : Point{distance.x, 0};
}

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
  SetOutlineColour(OrElse(appearance_.outline[look], GetOutlineColour()));
  SetFillColour(OrElse(appearance_.fill[look], GetFillColour()));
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

void CControl::ScrollIntoView(CView& moved, const CView& item, const CView& viewport, int margin, Orientation axis,
                              Edge edge) {
  if (!scroll_) scroll_ = std::make_unique<CAnimation>(view(), kScrollMilliseconds, EaseInCubic);
  const Point from = moved.GetPosition();
  const Point to = from + DistanceToEdge(item, viewport, margin, axis, edge);
  scroll_->on_step = [target = CViewRef(&moved), from, to](double share) {
    if (target) target->SetPosition({Interpolate(from.x, to.x, share), Interpolate(from.y, to.y, share)});
  };
  scroll_->Start();
}

void CControl::AlignInView(CView& moved, const CView& item, const CView& viewport, int margin, Edge edge) {
  StopScrolling();
  moved.SetY(moved.GetY() + DistanceToEdge(item, viewport, margin, Orientation::kVertical, edge).y);
}

void CControl::StopScrolling() {
  if (scroll_) scroll_->Stop();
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
