#include "gui/containers/panel_container.h"

#include "gui/containers/row_highlight.h"
#include "platform/graphics/path.h"

namespace vantrel::gui {
namespace {

// Above and below, which parts the highlights of neighbouring rows.
constexpr int kHighlightInset = 3;

}  // namespace

CPanelContainer::CPanelContainer(CView& view) : CMeasuredContainer(view), layout_(UseLayout<CFlowLayout>()) {
  content_view().SetClipChildren(false);
}

void CPanelContainer::OnApplyProperties(const CScaledStyle& style) {
  style.Read(prop::kPanelMode, mode_);
  layout_.SetStartCorner(mode_ == PanelMode::kButtonRow ? CFlowLayout::Corner::kBottomRight
                                                        : CFlowLayout::Corner::kTopLeft);
  CMeasuredContainer::OnApplyProperties(style);
  UpdateStateColours();
}

void CPanelContainer::OnWidthChanged() {
  CMeasuredContainer::OnWidthChanged();
  items().SetWidth(content_view().GetWidth());
}

void CPanelContainer::UpdateStateColours() {
  CMeasuredContainer::UpdateStateColours();
  if (const Picture& image = appearance().image.focus) {
    ShowPicture(view(), focus_inside_ || pointer_inside_ ? image : Picture());
  }
}

void CPanelContainer::SetState(bool& flag, bool value) {
  const bool was_lit = IsSet(HighlightColour());
  if (std::exchange(flag, value) == value) return;
  // A panel without a highlight may be as large as the screen, and one with it changes only under its bar: the
  // look of its frame and of its items, which UpdateStateColours sets, repaints itself.
  if (was_lit || IsSet(HighlightColour())) view().SetNeedsRender(HighlightBar());
  UpdateStateColours();
}

Rect CPanelContainer::HighlightBar() const {
  const Rect content = content_view().GetFrame();
  return {content.x, content.y + kHighlightInset, content.width, content.height - 2 * kHighlightInset};
}

Color CPanelContainer::HighlightColour() const {
  const LookColours& colours = appearance().background;
  if (appearance().image.focus) return kTransparent;
  if (focus_inside_) return colours.focus;
  return pointer_inside_ ? OrElse(colours.hover, colours.focus) : kTransparent;
}

Rect CPanelContainer::OpaquePart() const {
  if (!HighlightColour().IsOpaque()) return {};
  // A bar is whole both between the rows of its rounded corners and between their columns. Of a row's bar, which is
  // wide and low, the columns leave the least of the background to be filled under it: the rows of its corners would
  // be filled from end to end only to be painted over.
  return WholePartBetweenCorners(HighlightBar(), theme::kCornerRadius);
}

void CPanelContainer::Draw(Canvas& canvas) {
  CMeasuredContainer::Draw(canvas);
  DrawRowHighlight(canvas, HighlightBar(), HighlightColour(), focus_inside_);
}

void CPanelContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kRestoreOrder: RestoreSiblingOrder(); return view().BubbleCommand(command);
    case Command::kLeft:
    case Command::kRight:
    case Command::kTab: return OnNavigation(command);
    case Command::kFocusGained:
      SetState(focus_inside_, true);
      RememberFocusedChild();
      Notify(on_focus_moved, true);
      return;
    case Command::kFocusLost:
      SetState(focus_inside_, false);
      view().BubbleCommand(command);
      Notify(on_focus_moved, false);
      return;
    case Command::kPointerEntered: return SetState(pointer_inside_, true);
    case Command::kPointerLeft: return SetState(pointer_inside_, false);
    default: return view().BubbleCommand(command);
  }
}

void CPanelContainer::OnNavigation(Command command) {
  const bool handles = command == Command::kTab ? mode_ == PanelMode::kCycle : mode_ != PanelMode::kPassOn;
  if (!handles) return view().BubbleCommand(command);
  const Direction direction = command == Command::kLeft ? Direction::kBackward : Direction::kForward;
  if (!Focus(FindNeighbour(direction))) Focus(FindFromEdge(direction));
}

}  // namespace vantrel::gui
