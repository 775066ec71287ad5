/*
 * Runs one tree node: its title row, its child nodes and the way keys, clicks and the focus travel
 * between nodes. Opening or closing a node shows or hides its direct children, and the searches
 * for neighbours see only what is shown. Widths pass from parent to child, each node sizing its
 * children after itself. A node that gains the focus reveals its title row in the list's scroll
 * area, and paging relies on that to move the list.
 */
#include "gui/containers/tree_node_container.h"

#include <cstdlib>

#include "gui/containers/row_highlight.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/text_control.h"
#include "gui/layouts/tree_layout.h"
#include "gui/runtime/runtime.h"
#include "gui/values/value_text.h"
#include "resources/picture_ids.h"

namespace vantrel::gui {
namespace {

// In layout pixels.
constexpr int kRowHeight = 23;
// Given to the tree layout, and also the width of the indicator, of the strip that takes its
// clicks and of the outermost nodes' right margin. A change moves them all.
constexpr int kIndent = 20;
constexpr int kIconAreaWidth = 23;

// The search starts at the parent, so a node never finds itself. Null means that nothing above has
// such a controller.
template <typename Controller>
Controller* FindAbove(const CView& view) {
  for (const CView* above = view.GetParent(); above; above = above->GetParent()) {
    if (auto* controller = above->ControllerAs<Controller>()) return controller;
  }
  return nullptr;
}

// The first node that is shown, of `view` and the siblings that `step` leads to.
CTreeNodeContainer* FindShownNode(const CView* view, CView* (CView::*step)() const) {
  for (; view; view = (view->*step)()) {
    auto* node = view->ControllerAs<CTreeNodeContainer>();
    // A view without height counts as hidden, even if it is marked visible.
    if (node && view->IsVisible() && view->GetHeight() != 0) return node;
  }
  return nullptr;
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView& view)
    : CMeasuredContainer(view),
      label_(AddLabel(items())),
      pictures_{pictures::kContainersCollapsed, pictures::kContainersExpanded, pictures::kContainersAdd,
                pictures::kContainersAddHover} {
  appearance().background = {.focus = theme::kFocused, .hover = theme::kHovered};
  label_.SetMultiLine(false);
  label_.view().SetHeight(runtime().ScaleY(kRowHeight));
  view.SetAutoWidth(true);
  view.SetAutoHeight(true);
  UseLayout<CTreeLayout>(runtime().ScaleX(kIndent));
  // Gives the items, the content view and the label their first widths, without waiting for a
  // change to be reported.
  OnWidthChanged();
  OnHeightChanged();
}

void CTreeNodeContainer::OnApplyProperties(const CScaledStyle& style) {
  CMeasuredContainer::OnApplyProperties(style);
  style.Read(prop::kExpandable, expandable_);
  style.Read(prop::kCollapsedIndicator, pictures_.collapsed);
  style.Read(prop::kExpandedIndicator, pictures_.expanded);
  style.Read(prop::kRowIcon, pictures_.row_icon);
  style.Read(prop::kHoveredRowIcon, pictures_.hovered_row_icon);
  if (const auto align = style.Get(prop::kTextAlign)) label_.SetHorizontalAlignment(ToTextAlign(*align));
  if (const auto align = style.Get(prop::kTextVerticalAlign)) label_.SetVerticalAlignment(ToTextAlign(*align));
  if (const auto x = style.Get(prop::kTextX)) label_.SetTextOffsetX(*x);
  label_.view().SetColour(appearance().text.normal);
  ApplyFont(label_);
  OnWidthChanged();
  view().SetNeedsRender();
}

// Whatever its depth, a node ends where its parent does. The outermost leave the list's thumb its lane.
void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = view().GetParent();
  if (!parent) return;
  // With a scaled indent of 20, an outermost node at x 0 in a list 300 wide gets 280. Its child at
  // x 20 gets 260 and so ends at the same edge.
  const int width = std::max(parent->GetWidth() - std::max(view().GetX(), runtime().ScaleX(kIndent)), 0);
  // The children measure themselves against items(), so its width is set before they are called.
  // An unchanged width stops the descent here.
  if (width != items().GetWidth()) {
    items().SetWidth(width);
    content_view().SetWidth(width);
    for (const CView& child : items().Children()) {
      if (auto* node = child.ControllerAs<CTreeNodeContainer>()) node->OnWidthChanged();
    }
  }
  // IconArea depends on the content width set above. At a width of 280 with 23 for the icon, a
  // label at x 20 gets 237.
  label_.view().SetWidth(std::max(IconArea().x - label_.view().GetX(), 0));
}

void CTreeNodeContainer::BindValue(ControlValue value) {
  CMeasuredContainer::BindValue(std::move(value));
  if (const auto text = ValueToDisplayText(GetValue(), GetValueKind())) label_.SetText(*text);
}

void CTreeNodeContainer::SetEnableState(EnableState state) {
  // SetShown asks IsEnabled, so the base class has to take the new state first.
  CMeasuredContainer::SetEnableState(state);
  const CTreeNodeContainer* parent = FindParentNode();
  SetShown(!parent || parent->expanded_);
  Collapse();
}

void CTreeNodeContainer::SetShown(bool shown) {
  // A node that is not enabled stays hidden, even when its parent opens.
  shown &= IsEnabled();
  view().SetExcludedFromLayout(!shown);
  if (shown != view().IsVisible()) view().SetVisible(shown);
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  // Only the redraw depends on a change. The children are set every time, so Collapse on a closed
  // node still hides any that are shown. Deeper nodes keep their own expanded_, and open again as
  // they were.
  if (std::exchange(expanded_, expanded) != expanded) view().SetNeedsRender();
  {
    // The braces end the batch before the focus is looked at.
    const auto batch = runtime().BatchLayout();
    for (const CView& child : items().Children()) {
      if (auto* node = child.ControllerAs<CTreeNodeContainer>()) node->SetShown(expanded);
    }
  }
  // Keys must not go on to a row that is no longer there.
  const CView* focused = runtime().focus().GetFocused();
  if (!expanded && focused && focused->IsInside(items())) Focus(&view());
}

CTreeNodeContainer* CTreeNodeContainer::FindParentNode() const { return FindAbove<CTreeNodeContainer>(view()); }

CVerticalListContainer* CTreeNodeContainer::FindList() const { return FindAbove<CVerticalListContainer>(view()); }

// The row above is the deepest last node shown under the previous sibling: after an open B whose
// last child B2 is closed, that is B2. Without a previous sibling it is the parent.
CTreeNodeContainer* CTreeNodeContainer::FindPreviousNode() const {
  CTreeNodeContainer* node = FindShownNode(view().GetPreviousSibling(), &CView::GetPreviousSibling);
  if (!node) return FindParentNode();
  while (auto* last = FindShownNode(node->items().GetLastChild(), &CView::GetPreviousSibling)) node = last;
  return node;
}

// A shown child comes first, then the next sibling of this node or of the nearest ancestor that
// has one. From the last child of A this leads to B; after the last row it gives null.
CTreeNodeContainer* CTreeNodeContainer::FindNextNode() const {
  CTreeNodeContainer* next = FindShownNode(items().GetFirstChild(), &CView::GetNextSibling);
  for (const CTreeNodeContainer* node = this; node && !next; node = node->FindParentNode()) {
    next = FindShownNode(node->view().GetNextSibling(), &CView::GetNextSibling);
  }
  return next;
}

CTreeNodeContainer* CTreeNodeContainer::FindNode(Direction direction) const {
  return direction == Direction::kForward ? FindNextNode() : FindPreviousNode();
}

bool CTreeNodeContainer::OnKey(const KeyEvent& key) {
  switch (key.action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
      if (!expandable_) return CMeasuredContainer::OnKey(key);
      key.action == KeyAction::kRight ? Expand() : Collapse();
      return true;
    case KeyAction::kUp:
    case KeyAction::kDown:
      // At the first or last row there is no node to go to, but the key is still used up.
      if (const auto* node = key.action == KeyAction::kUp ? FindPreviousNode() : FindNextNode()) Focus(&node->view());
      return true;
    case KeyAction::kPageUp: TurnPage(Direction::kBackward); return true;
    case KeyAction::kPageDown: TurnPage(Direction::kForward); return true;
    case KeyAction::kNext: view().BubbleCommand(Command::kTab); return true;
    case KeyAction::kSelect:
      if (IsEnabled()) Activate();
      return true;
    default: return false;
  }
}

// Each node that gains the focus scrolls itself into sight.
void CTreeNodeContainer::TurnPage(Direction direction) {
  const CVerticalListContainer* list = FindList();
  if (!list) return;
  // A running slide would make the starting position below a passing one.
  list->scroll_area().FinishScroll();
  const CView& rows = list->items();
  const int start = rows.GetY();
  const int page = list->content_view().GetHeight();
  // The distance is what is left to scroll, at most a page. With rows 1000 high, a page of 300 and
  // a start of -600, forward gives 100 and backward 300.
  const int distance = std::min(direction == Direction::kForward ? rows.GetHeight() + start - page : -start, page);
  // Each Focus scrolls at once, so GetY changes within the loop. With a distance of zero or less,
  // as when the rows already end in sight, the focus stays where it is.
  for (const auto* node = FindNode(direction); node && std::abs(rows.GetY() - start) < distance;
       node = node->FindNode(direction)) {
    Focus(&node->view());
  }
}

void CTreeNodeContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kRestoreOrder:
      if (RestoreSiblingOrder()) view().BubbleCommand(command);
      return;
    case Command::kUp: OnKey(KeyAction::kUp); return;
    case Command::kDown: OnKey(KeyAction::kDown); return;
    case Command::kRevealFocus:
    case Command::kTab: return view().BubbleCommand(command);
    case Command::kCollapseAll:
    case Command::kExpandAll: return OnWholeTree(command == Command::kExpandAll);
    case Command::kFocusGained: return RememberFocusedChild();
    default: return;
  }
}

void CTreeNodeContainer::OnWholeTree(bool expand) {
  // The list goes back to its first node, where the focus will enter it next.
  const CVerticalListContainer* list = FindList();
  // Just the first shown node does this, though the command may reach many. FocusOut follows
  // unless this view holds the focus, so a focus it really has is kept.
  if (list && FindShownNode(list->items().GetFirstChild(), &CView::GetNextSibling) == this) {
    view().FocusIn();
    if (runtime().focus().GetFocused() != &view()) view().FocusOut();
  }
  expand ? Expand() : Collapse();
}

void CTreeNodeContainer::OnFocusGained() {
  CMeasuredContainer::OnFocusGained();
  view().SetNeedsRender();
  if (const CVerticalListContainer* list = FindList()) {
    // The title's position is read next, so pending layouts have to be done first, such as those
    // after a node was opened.
    runtime().layouts().Flush();
    list->scroll_area().Reveal(TitleRow().Translated(view().GetAbsolutePosition()), 0, CScrollArea::Motion::kAtOnce);
  }
  Report(on_focus_change, true);
}

void CTreeNodeContainer::OnFocusLost() {
  CMeasuredContainer::OnFocusLost();
  view().SetNeedsRender();
}

// Left of the title the click opens or closes the node; on the title row it chooses the node, as Enter does.
void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  // A click in this strip never activates the node, even if there is nothing to expand.
  if (event.position.x <= runtime().ScaleX(kIndent)) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (TitleRow().Contains(event.position) && IsEnabled()) {
    Activate();
  }
}

void CTreeNodeContainer::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool on_icon = IconArea().Contains(event.position);
  // The exchange stands first so that the new value is stored whatever the second test says.
  // IsHovered is asked before the base class handles the event, to catch the moment of entry.
  if (std::exchange(pointer_on_icon_, on_icon) != on_icon || !IsHovered()) view().SetNeedsRender();
  CMeasuredContainer::OnPointerOver(event);
}

void CTreeNodeContainer::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  pointer_on_icon_ = false;
  CMeasuredContainer::OnPointerLeave(event);
  view().SetNeedsRender();
}

Rect CTreeNodeContainer::TitleRow() const {
  return {0, label_.view().GetY(), content_view().GetWidth(), label_.view().GetHeight()};
}

Rect CTreeNodeContainer::IconArea() const {
  const Rect row = TitleRow();
  // In a row 280 wide with a scaled width of 23, the area runs from 257 to 280.
  return Rect::FromEdges(row.Right() - runtime().ScaleX(kIconAreaWidth), row.y, row.Right(), row.Bottom());
}

void CTreeNodeContainer::Draw(Canvas& canvas) {
  CMeasuredContainer::Draw(canvas);
  const Rect row = TitleRow();
  const LookColours& colours = appearance().background;
  // The focus colour wins when the row is both focused and hovered.
  if (IsFocused() || IsHovered())
    DrawRowHighlight(canvas, row, IsFocused() ? colours.focus : colours.hover, IsFocused());
  // Both pictures are required, as the icon would otherwise vanish when the pointer moves on or
  // off it.
  if (IsHovered() && pictures_.row_icon && pictures_.hovered_row_icon) {
    DrawPicture(canvas, pointer_on_icon_ ? pictures_.hovered_row_icon : pictures_.row_icon, IconArea());
  }
  if (expandable_) {
    DrawPicture(canvas, expanded_ ? pictures_.expanded : pictures_.collapsed,
                {0, row.y, runtime().ScaleX(kIndent), row.height});
  }
}

void CTreeNodeContainer::DrawPicture(Canvas& canvas, const Picture& picture, const Rect& area) const {
  // An unset picture or one without a bitmap draws nothing.
  const Bitmap* bitmap = picture ? runtime().images().GetImageById(picture.source, picture.id) : nullptr;
  // The difference of the centres is the top left corner: a 16 by 16 bitmap in an area of 20 by 24
  // at the origin goes to (2, 4).
  if (bitmap) canvas.DrawBitmap(*bitmap, area.Center() - bitmap->Bounds().Center());
}

}  // namespace vantrel::gui
