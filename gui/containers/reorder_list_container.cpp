/*
 * Hands every move and drop in a drag area to a grid layout, and turns navigation keys and
 * commands into focus moves. Both meet in MoveFocus, which asks the focus manager for a candidate.
 * The size handlers keep the items' view as large as the content view.
 */
#include "gui/containers/reorder_list_container.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

std::optional<FocusCandidate> CandidateFor(Command direction) {
  switch (direction) {
    case Command::kLeft:
    case Command::kUp: return FocusCandidate::kPrevious;
    case Command::kRight:
    case Command::kDown: return FocusCandidate::kNext;
    case Command::kHome: return FocusCandidate::kFirstEnabled;
    case Command::kEnd: return FocusCandidate::kLastEnabled;
    default: return std::nullopt;
  }
}

}  // namespace

// layout_ is set on the view of items_, so items_ has to stay declared before it.
CReorderListContainer::CReorderListContainer(CView& view)
    : CControl(view), items_(content_view().Add<CDragArea>()), layout_(items_.view().SetLayout<CReorderGridLayout>()) {
  items_.on_move = [this](CView& item, Point wanted) { layout_.DragItem(items_.view(), item, wanted); };
  items_.on_drop = [this] { layout_.DropItem(items_.view()); };
}

void CReorderListContainer::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  style.Read(prop::kStartX, layout_.start.x);
  style.Read(prop::kStartY, layout_.start.y);
  style.Read(prop::kColumnGap, layout_.gap.width);
  style.Read(prop::kRowGap, layout_.gap.height);
  // The values above are written straight into the layout's fields, so the items are arranged
  // again here.
  items_.view().Arrange();
}

bool CReorderListContainer::MoveFocus(Command direction) {
  const auto kind = CandidateFor(direction);
  CView* candidate = kind ? runtime().focus().GetFocusCandidate(*kind) : nullptr;
  // Without a candidate this passes null, and the false result makes OnCommand leave the command
  // to CControl.
  runtime().focus().SetFocus(candidate);
  return candidate != nullptr;
}

bool CReorderListContainer::OnKey(const KeyEvent& key) {
  const auto direction = NavigationCommand(key.action);
  return direction && MoveFocus(*direction);
}

void CReorderListContainer::OnCommand(Command command) {
  if (!MoveFocus(command)) CControl::OnCommand(command);
}

void CReorderListContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  items_.view().SetWidth(content_view().GetWidth());
}

void CReorderListContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  items_.view().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
