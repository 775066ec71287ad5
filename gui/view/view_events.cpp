// How the pointer, the focus, commands and observers find their way through the views.

#include "gui/view/view.h"

namespace vantrel::gui {
namespace {

// Only a link that leads downwards is followed, so that no walk along them can go in circles.
CView* InnerFocusLink(const CView& view) {
  // The link counts only when it lies inside the view; one that leads elsewhere, or none at all,
  // gives null.
  CView* link = view.GetFocusLink();
  return link && link->IsInside(view) ? link : nullptr;
}

using Neighbour = CView* (CView::*)() const;

// Searches depth first through `start` and the siblings after it in the chosen direction, taking a
// view before anything inside it. A hidden view is skipped with all it holds, while a disabled or
// uncontrolled one is still searched inside. A null start gives null, which ends the recursion.
CView* FindFocusable(CView* start, Neighbour sibling, Neighbour child) {
  for (CView* view = start; view; view = (view->*sibling)()) {
    if (!view->IsVisible()) continue;
    if (view->GetController() && view->IsFocusable() && view->IsEnabled()) return view;
    // The link goes first, so a view can name where focus lands inside it; its children in sibling
    // order are the fallback.
    for (CView* inner : {InnerFocusLink(*view), (view->*child)()}) {
      if (CView* found = FindFocusable(inner, sibling, child)) return found;
    }
  }
  return nullptr;
}

}  // namespace

CView* CView::FindFocusableForward(CView* start) {
  return FindFocusable(start, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindFocusableBackward(CView* start) {
  return FindFocusable(start, &CView::GetPreviousSibling, &CView::GetLastChild);
}

void CView::UpdateFocusHighlight() {
  if (!highlight_chain_) return;
  // The reference is emptied before the controller is told, and a view removed since then reads as
  // null and is skipped.
  if (const CViewRef earlier = std::exchange(highlighted_view_, {})) earlier->SetHighlighted(false);
  // Each step overwrites the last, so the innermost link of the chain ends up highlighted, or
  // nothing when there is no link.
  for (CView* link = InnerFocusLink(*this); link; link = InnerFocusLink(*link)) highlighted_view_ = link;
  if (highlighted_view_) highlighted_view_->SetHighlighted(true);
}

void CView::SetHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  Tell(&CViewController::OnFocusHighlightChanged);
}

// Children are tried from last to first, so the later of two overlapping siblings wins. Without
// clipping, a child that sticks out of this view can still be hit there.
CView* CView::HitTest(Point on_screen) {
  const bool inside = ContainsPoint(on_screen);
  if (!visible_ || (clip_ && !inside)) return nullptr;
  for (CView* child = last_child_; child; child = child->previous_sibling_) {
    CView* hit = child->HitTest(on_screen);
    // A hit that refuses the pointer is passed over, and the siblings before it get their turn.
    // This view's own refusal is checked only by its parent's call, so the outermost caller may
    // get a view that refuses.
    if (hit && hit->accepts_pointer_) return hit;
  }
  return inside ? this : nullptr;
}

void CView::Deliver(void (CViewController::*handler)(const PointerEvent&), const PointerEvent& event) {
  if (CView* receiver = controller_ ? this : GetControlledAncestor()) receiver->Tell(handler, event);
}

void CView::BroadcastCommand(Command command) {
  SendCommand(command);
  for (CView& child : Children()) child.BroadcastCommand(command);
}

void CView::BubbleCommand(Command command) const {
  if (CView* receiver = GetControlledAncestor()) receiver->SendCommand(command);
}

CDeferredCall& CView::AddObserver(ViewEvent events, std::function<void()> action) {
  // The call has its own heap block, so the returned reference outlives growth of the list, and
  // RemoveObserver can find it by address.
  observers_.push_back({events, std::make_unique<CDeferredCall>(*this, std::move(action))});
  return *observers_.back().call;
}

void CView::RemoveObserver(const CDeferredCall& call) {
  std::erase_if(observers_, [&](const Observer& observer) { return observer.call.get() == &call; });
}

void CView::NotifyObservers(ViewEvent event) {
  for (const Observer& observer : observers_) {
    // Setters notify even when nothing changed, so an observer that uses one would otherwise never come to rest.
    if (Overlap(observer.events, event) && !observer.call->IsRunning()) observer.call->Post();
  }
}

}  // namespace vantrel::gui
