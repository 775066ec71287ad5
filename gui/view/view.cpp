// A view's place in the tree, and its lifetime.

#include "gui/view/view.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

// A null or removed view leaves the reference empty. Otherwise all references to one view share a
// single cell, made on first use, so MarkRemoved clears them all with one write.
CViewRef::CViewRef(CView* view) {
  if (!view || view->removed_) return;
  if (!view->ref_cell_) view->ref_cell_ = std::make_shared<CView*>(view);
  cell_ = view->ref_cell_;
}

CView::~CView() {
  // Ends event delivery and empties the references to this subtree before anything in it is
  // destroyed.
  MarkRemoved();
  // First, so that its destructor still finds the views that it made.
  owned_controller_.reset();
  controller_ = nullptr;
  // One by one: left to the owning links, a long list would be destroyed by recursion.
  while (last_child_) Unlink(*last_child_);
}

CView& CView::AddChild() {
  Link(std::make_unique<CView>(runtime_), nullptr);
  last_child_->colour_ = colour_;
  // A child added to a removed view starts out removed, so it gets no events and no CViewRef can
  // hold it.
  last_child_->removed_ = removed_;
  return *last_child_;
}

void CView::NotifyChildAdded(CView& child) {
  if (layout_) layout_->OnChildAdded(*this, child);
}

void CView::RemoveChild(CView& child) {
  if (child.parent_ != this) return;
  // Must come while the child is still linked and not yet marked.
  child.Invalidate();
  child.MarkRemoved();
  // Retire takes over the ownership, so the layout code below can still use `child`.
  runtime_.Retire(Unlink(child));
  if (!layout_) return;
  std::erase(layout_->items_, &child);
  layout_->OnChildRemoved(*this, child);
}

void CView::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(*this);
}

bool CView::IsInside(const CView& ancestor) const {
  const CView* above = parent_;
  while (above && above != &ancestor) above = above->parent_;
  return above != nullptr;
}

void CView::BringToFront() {
  // Without a next sibling the view is already topmost or is a root, so nothing moves, but
  // observers are told all the same.
  if (CView* parent = parent_; next_sibling_) {
    parent->Link(parent->Unlink(*this), nullptr);
    Invalidate();
  }
  NotifyObservers(ViewEvent::kRaised);
}

void CView::SendToBack() {
  if (!previous_sibling_) return;
  CView& parent = *parent_;
  // Another view than this one, since this one has a previous sibling; it therefore stays linked
  // during the Unlink.
  CView* lowest = parent.GetFirstChild();
  parent.Link(parent.Unlink(*this), lowest);
  Invalidate();
}

// With children A B C D, the order {C, A} first moves A to the end, giving B C D A, then C to just
// below A, giving B D C A.
void CView::SetChildOrder(std::span<CView* const> children) {
  // From the top down, so that only the children that are out of place move and are repainted.
  CView* above = nullptr;
  for (auto next = children.rbegin(); next != children.rend(); ++next) {
    CView& child = **next;
    if (child.parent_ != this || &child == above) continue;
    if (child.GetNextSibling() != above) {
      Link(Unlink(child), above);
      child.Invalidate();
    }
    above = &child;
  }
}

void CView::PlaceBefore(CView& sibling) {
  if (&sibling == this || sibling.parent_ != parent_ || next_sibling_.get() == &sibling) return;
  parent_->Link(parent_->Unlink(*this), &sibling);
  Invalidate();
}

// Depth first: a child's whole subtree is searched before its next sibling. Null if no view has
// the id.
CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView& child : Children()) {
    if (CView* found = child.FindById(id)) return found;
  }
  return nullptr;
}

CView* CView::GetControlledAncestor() const {
  CView* above = parent_;
  while (above && !above->controller_) above = above->parent_;
  return above;
}

CView& CView::GetClipAncestor() const {
  CView* above = parent_;
  while (above && !above->clip_) above = above->parent_;
  return above ? *above : runtime_.root();
}

// A null `before` appends. To put X before B in A B, `previous` is B's back pointer and `owner` is
// A's next link: X takes B out of that link before the link takes X.
void CView::Link(std::unique_ptr<CView> child, CView* before) {
  CView*& previous = before ? before->previous_sibling_ : last_child_;
  std::unique_ptr<CView>& owner = previous ? previous->next_sibling_ : first_child_;
  runtime_.renderer().NoteLinked(*child);
  ForgetSubtreeBox();
  child->parent_ = this;
  child->previous_sibling_ = previous;
  child->next_sibling_ = std::move(owner);
  previous = child.get();
  owner = std::move(child);
  ++child_count_;
}

std::unique_ptr<CView> CView::Unlink(CView& child) {
  std::unique_ptr<CView>& owner = child.previous_sibling_ ? child.previous_sibling_->next_sibling_ : first_child_;
  (child.next_sibling_ ? child.next_sibling_->previous_sibling_ : last_child_) = child.previous_sibling_;
  // The back pointer of the next sibling, or last_child_, is already mended above, because this
  // empties child.next_sibling_.
  auto unlinked = std::exchange(owner, std::move(child.next_sibling_));
  child.parent_ = nullptr;
  child.previous_sibling_ = nullptr;
  --child_count_;
  ForgetSubtreeBox();
  return unlinked;
}

void CView::ForgetSubtreeBox() {
  for (CView* view = this; view && view->subtree_box_known_; view = view->parent_) view->subtree_box_known_ = false;
}

void CView::MarkRemoved() {
  // Stopping here misses no descendant, as views added below a removed one inherit the flag.
  if (std::exchange(removed_, true)) return;
  if (ref_cell_) *ref_cell_ = nullptr;
  for (CView& child : Children()) child.MarkRemoved();
}

}  // namespace vantrel::gui
