/*
 * Joins a scroll area, a drag area inside it and a line layout that keeps the items' order. A drag
 * moves an item through the layout and scrolls after it; a drop reports the ids in the resulting
 * order. Each arrangement ends in FitViews, which sizes the views from the frame and the layout's
 * extent. Keys and commands go through MoveFocus, which scrolls to the target's item before it
 * gets the focus.
 */
#include "gui/containers/scroll_reorder_list_container.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

CScrollReorderListContainer::CScrollReorderListContainer(CView& view)
    : CControl(view),
      scroll_(content_view().Add<CScrollArea>(Axes::kBoth)),
      items_(scroll_.view().Add<CDragArea>()),
      layout_(items_.view().SetLayout<CReorderLineLayout>()) {
  scroll_.SetContent(items_.view());
  items_.on_move = [this](CView& item, Point wanted) { Drag(item, wanted); };
  items_.on_drop = [this] { Drop(); };
  items_.view().AddObserver(ViewEvent::kArranged, [this] { FitViews(); });
}

void CScrollReorderListContainer::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  // The orientation has to be read first, since scale picks its axis by it: a start of 10 goes
  // through ScaleY in a column and through ScaleX in a row.
  if (const auto axis = style.Get(prop::kOrientation)) layout_.vertical = axis == Orientation::kVertical;
  const auto scale = [&](int length) { return layout_.vertical ? runtime().ScaleY(length) : runtime().ScaleX(length); };
  if (const auto start = style.Get(prop::kStartOffset)) layout_.start = scale(*start);
  if (const auto spacing = style.Get(prop::kSpacing)) layout_.spacing = scale(*spacing);
  style.Read(prop::kExtraBreadth, extra_breadth_);
  items_.view().Arrange();
  FitViews();
}

void CScrollReorderListContainer::FitViews() {
  const Point offset = GetContentOffset();
  // The offset counts on both sides. A column 300 wide with an x offset of 5 gets a window of 290,
  // and an extra breadth of 8 makes that 298.
  Size window{view().GetWidth() - 2 * offset.x, view().GetHeight() - 2 * offset.y};
  (layout_.vertical ? window.width : window.height) += extra_breadth_;
  Size all = window;
  (layout_.vertical ? all.height : all.width) = layout_.GetExtent();

  // Every step of a scroll comes here, and a resize arranges all the items.
  const auto resize = [](CView& part, Size size) {
    if (part.GetSize() != size) part.SetSize(size);
  };
  resize(content_view(), window);
  resize(scroll_.view(), window);
  resize(items_.view(), all);
}

void CScrollReorderListContainer::ResetScroll() {
  items_.view().Arrange();
  scroll_.ScrollTo({});
}

void CScrollReorderListContainer::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  const auto* ids = std::get_if<ItemOrder>(&GetValue());
  if (!ids) return;
  // The shorter list sets the limit: five ids for three items use the first three, and items
  // beyond the last id keep theirs.
  const auto items = layout_.order();
  for (size_t i = 0; i < std::min(ids->size(), items.size()); ++i) items[i]->SetId((*ids)[i]);
}

void CScrollReorderListContainer::Drag(CView& item, Point wanted) {
  layout_.DragItem(items_.view(), item, wanted);
  // So that an item can be taken to a slot that is out of sight.
  AlignInView(scroll_, item, 0);
}

void CScrollReorderListContainer::Drop() {
  // The layout handles the drop before its order is read, so that the ids tell where the items
  // ended up.
  layout_.DropItem(items_.view());
  ItemOrder ids;
  for (const CView* item : layout_.order()) ids.push_back(static_cast<uint16_t>(item->GetId()));
  Notify(on_change, std::move(ids));
}

bool CScrollReorderListContainer::FocusAndReveal(CView* target) {
  if (!target) return false;
  // The whole item is scrolled to, even if the target is a small control within it. A target
  // outside the items gets the focus without a scroll.
  if (const CView* item = items_.ChildAround(target)) {
    ScrollIntoView(scroll_, *item, layout_.spacing);
  }
  runtime().focus().SetFocus(target);
  return true;
}

bool CScrollReorderListContainer::StepFocus(bool forward) {
  // The step starts from the item around the remembered focus, so other controls within that item
  // are passed over.
  const CView* item = items_.ChildAround(view().GetFocusLink());
  CView* next = nullptr;
  if (item && forward) next = CView::FindFocusableForward(item->GetNextSibling());
  if (item && !forward) next = CView::FindFocusableBackward(item->GetPreviousSibling());
  // At either end the command goes up as kUp or kDown, even when a row was stepped with left or
  // right. The key counts as handled all the same.
  if (!FocusAndReveal(next)) view().BubbleCommand(forward ? Command::kDown : Command::kUp);
  return true;
}

// The orientation plays no part here. OnCommand sorts out the commands across the axis beforehand,
// while OnKey lets left and right step through a column too.
bool CScrollReorderListContainer::MoveFocus(Command direction) {
  const CFocusManager& focus = runtime().focus();
  switch (direction) {
    case Command::kLeft:
    case Command::kUp: return StepFocus(false);
    case Command::kRight:
    case Command::kDown: return StepFocus(true);
    case Command::kHome: return FocusAndReveal(focus.GetFocusCandidate(FocusCandidate::kFirstEnabled));
    case Command::kEnd: return FocusAndReveal(focus.GetFocusCandidate(FocusCandidate::kLastEnabled));
    default: return false;
  }
}

bool CScrollReorderListContainer::OnKey(const KeyEvent& key) {
  const auto direction = NavigationCommand(key.action);
  return direction && MoveFocus(*direction);
}

void CScrollReorderListContainer::OnCommand(Command command) {
  bool is_own = false;
  switch (command) {
    case Command::kFocusGained: RememberFocusedChild(); return view().UpdateFocusHighlight();
    case Command::kFocusLost: return;
    case Command::kLeft:
    case Command::kRight: is_own = !layout_.vertical; break;
    case Command::kUp:
    case Command::kDown:
    case Command::kPageUp:
    case Command::kPageDown:
    case Command::kHome:
    case Command::kEnd: is_own = layout_.vertical; break;
    default: break;
  }
  if (!is_own) return view().BubbleCommand(command);
  MoveFocus(command);
}

}  // namespace vantrel::gui
