// Where a view stands: its setters, alignment, layout and fitting to its children.

#include <algorithm>

#include "gui/runtime/runtime.h"
#include "gui/view/view.h"
#include "platform/scoped.h"

namespace vantrel::gui {
namespace {

// More than any control is made of, and few enough to arrange at every change.
constexpr int kMaxChildrenOfShortList = 16;

int AlignedPosition(Alignment alignment, int room, int margin) {
  if (alignment == Alignment::kCenter) return room / 2;
  return alignment == Alignment::kStart ? margin : room - margin;
}

}  // namespace

Point CView::GetAbsolutePosition() const {
  Point position;
  for (const CView* view = this; view; view = view->parent_) position = position + view->GetPosition();
  return position;
}

void CView::SetSize(Size size) {
  SetWidth(size.width);
  SetHeight(size.height);
}

void CView::SetFrame(const Rect& frame) {
  SetPosition(frame.Origin());
  SetSize(frame.GetSize());
}

void CView::Move(Point position, ViewEvent event) {
  const bool changed = position != GetPosition();
  // A scrolled view keeps the pixels already drawn, moved along, and only what comes into sight is painted.
  if (changed && !removed_ && runtime_.renderer().NoteShift(*this, position - GetPosition())) {
    frame_ = Rect::At(position, GetSize());
  } else if (changed) {
    Invalidate();
    frame_ = Rect::At(position, GetSize());
    Invalidate();
  }
  // The view's own box, in its coordinates, stays as it was, and so a long list keeps the spans of its rows while it
  // scrolls. One not known is in no box above.
  if (changed && subtree_box_known_ && parent_) parent_->ForgetSubtreeBox();
  NotifyObservers(event);
  if (Overlap(event, ViewEvent::kX)) Tell(&CViewController::OnXChanged);
  if (Overlap(event, ViewEvent::kY)) Tell(&CViewController::OnYChanged);
  // A layout that is placing its children needs no telling that they moved.
  if (changed && parent_ && parent_->layout_state_.arranging) {
    parent_->FitToChildren();
  } else if (changed) {
    RelayoutParent();
  }
}

void CView::Resize(Size size, ViewEvent event) {
  const bool changed = size != GetSize();
  SetForSubtree(frame_, Rect::At(GetPosition(), size));
  cache_is_stale_ |= changed;
  ArrangeChildren();
  if (parent_ && (changed || !parent_->layout_state_.arranging)) parent_->Arrange();
  ApplyAlignment();
  NotifyObservers(event | ViewEvent::kContent);
  Tell(event == ViewEvent::kWidth ? &CViewController::OnWidthChanged : &CViewController::OnHeightChanged);
  if (changed) RelayoutParent();
}

void CView::RelayoutParent() {
  if (parent_) parent_->FitToChildren();
  // Asked again, because fitting runs controllers, which may remove this view.
  if (parent_ && !excluded_from_layout_) parent_->Arrange();
}

void CView::SetHAlign(Alignment alignment) {
  h_align_ = alignment;
  ApplyAlignment();
  NoteContent(false);
}

void CView::SetVAlign(Alignment alignment) {
  v_align_ = alignment;
  ApplyAlignment();
  NoteContent(false);
}

void CView::ApplyAlignment() {
  if (parent_ && h_align_ != Alignment::kNone) {
    SetX(AlignedPosition(h_align_, parent_->GetWidth() - GetWidth(), margin_.x));
  }
  if (parent_ && v_align_ != Alignment::kNone) {
    SetY(AlignedPosition(v_align_, parent_->GetHeight() - GetHeight(), margin_.y));
  }
  for (CView& child : Children()) child.ApplyAlignment();
}

void CView::Arrange() {
  ArrangeChildren();
  NotifyObservers(ViewEvent::kArranged);
}

void CView::ArrangeChildren() {
  if (!layout_) return;
  LayoutState& state = layout_state_;
  state.needs_arrange = true;
  if (state.arranging || PostponeLayout()) return;

  // A child may change its size on being placed, as wrapping text does. One more round makes room for that.
  constexpr int kMaxRounds = 2;
  state.arranging = true;
  for (int round = 0; round < kMaxRounds && std::exchange(state.needs_arrange, false); ++round) {
    layout_->ArrangeChildren(*this);
  }
  state.arranging = false;
  state.needs_arrange = false;
  if (state.needs_fit) FitToChildren();
}

void CView::FitToChildren() {
  if (!auto_size_ && !auto_width_ && !auto_height_) return;
  LayoutState& state = layout_state_;
  state.needs_fit = true;
  if (state.arranging || state.fitting || PostponeLayout()) return;

  const ScopedValue fitting(state.fitting, true);
  if (auto_size_ || auto_width_) {
    if (const int width = ChildrenExtent().width; width != GetWidth()) SetWidth(width + fit_insets_);
  }
  // Measured anew: the width may have moved the children.
  if (auto_size_ || auto_height_) {
    if (const int height = ChildrenExtent().height; height != GetHeight()) SetHeight(height);
  }
  state.needs_fit = false;
}

Size CView::ChildrenExtent() const {
  Size extent;
  for (const CView& child : Children()) {
    if (!child.visible_) continue;
    extent = {std::max(extent.width, child.frame_.Right()), std::max(extent.height, child.frame_.Bottom())};
  }
  return extent;
}

bool CView::PostponeLayout() {
  CLayoutQueue& queue = runtime_.layouts();
  if (child_count_ <= kMaxChildrenOfShortList || !queue.IsBatching()) return false;
  if (!std::exchange(layout_state_.queued, true)) queue.Add(*this);
  return true;
}

void CView::RunPostponedLayout() {
  layout_state_.queued = false;
  if (layout_state_.needs_arrange) Arrange();
  if (layout_state_.needs_fit) FitToChildren();
}

}  // namespace vantrel::gui
