// How a view looks, and what a change to that repaints.

#include "gui/runtime/runtime.h"
#include "gui/view/view.h"

namespace vantrel::gui {

void CView::SetVisible(bool visible) {
  // Compared before the next line overwrites the old value.
  const bool changed = visible != visible_;
  SetForSubtree(visible_, visible);
  NoteContent(false);
  ArrangeChildren();
  // Arranging a parent that is already arranging asks it for another round, so that is done only
  // for a real change.
  if (parent_ && (changed || !parent_->layout_state_.arranging)) parent_->Arrange();
}

void CView::SetClipChildren(bool clip) {
  SetForSubtree(clip_, clip);
  NoteContent(false);
}

uint8_t CView::GetEffectiveAlpha() const {
  // Held as an int, because the product of two alphas does not fit in 8 bits. Half under half
  // comes to about a quarter, rounded down at each ancestor.
  int alpha = alpha_;
  for (const CView* above = parent_; above; above = above->parent_) alpha = alpha * above->alpha_ / kOpaque;
  return alpha;
}

void CView::SetBackgroundImageById(const EFI_GUID& image_set, uint16_t id) {
  SetBackgroundImage(runtime_.images().GetImageById(image_set, id));
}

// The buffer is read at the view's present size, so set the size first.
void CView::SetBackgroundImageFromBuffer(Bytes pixels, const EFI_GUID& key) {
  // The bitmap of a key keeps its address when its pixels change.
  image_ = runtime_.images().GetImageFromBuffer(pixels, GetSize(), key);
  SetNeedsRender();
}

void CView::SetHasContent(bool has_content) { SetForSubtree(has_content_, has_content); }

void CView::SetCached(bool cached) { SetForSubtree(cached_, cached); }

bool CView::IsOpaque() const {
  return has_content_ && (opaque_ || background_.IsOpaque() || (image_shown_ && image_ && image_->IsOpaque()));
}

// A clear background is not enough: an image or a controller that draws also counts as paint.
bool CView::PaintsNothing() const { return !has_content_ || (background_.Alpha() == 0 && PaintsOnlyItsBackground()); }

bool CView::PaintsOnlyItsBackground() const {
  if (image_shown_ && image_) return false;
  if (!controller_) return true;
  switch (controller_drawing_) {
    case ControllerDrawing::kNothing: return true;
    case ControllerDrawing::kWidgetFrame: return !shadow_ && !fill_ && !border_;
    case ControllerDrawing::kOwn: return false;
  }
  // A value not listed above counts as painting, so the view is not taken for empty.
  return false;
}

// Observers hear of it even when `changed` is false. A removed view still has its cache marked
// stale, but asks for no repaint.
void CView::NoteContent(bool changed, const Rect& part) {
  NotifyObservers(ViewEvent::kContent);
  if (!changed) return;
  cache_is_stale_ = true;
  if (has_content_ && !removed_) runtime_.renderer().InvalidateContent(*this, part);
}

void CView::Invalidate() {
  if (!removed_) runtime_.renderer().InvalidateSubtree(*this);
}

}  // namespace vantrel::gui
