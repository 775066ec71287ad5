#include "gui/controls/widget.h"

#include "platform/graphics/path.h"

namespace vantrel::gui {
namespace {

// How far the shadow reaches below the frame. It is not blurred: a page has many fields, and a blur would be made
// anew for each of them at every paint.
constexpr int kShadowDrop = 2;
constexpr int kOutlineWidth = 1;

}  // namespace

CWidget::CWidget(CView& view) : CViewController(view), content_(view.AddChild()) {
  content_.SetClipChildren(true);
  content_.SetPosition(content_offset_);
  view.SetHasContent(true);
}

void CWidget::SetContentOffset(Point offset) {
  content_offset_ = offset;
  content_.SetPosition(offset);
  CWidget::OnWidthChanged();
  CWidget::OnHeightChanged();
}

CDragTracker& CWidget::GetDragTracker() {
  if (!drag_tracker_) drag_tracker_ = std::make_unique<CDragTracker>(view());
  return *drag_tracker_;
}

CResizeTracker& CWidget::GetResizeTracker() {
  if (!resize_tracker_) resize_tracker_ = std::make_unique<CResizeTracker>(view());
  return *resize_tracker_;
}

CKineticScroller& CWidget::GetKineticScroller() {
  if (!scroller_) scroller_ = std::make_unique<CKineticScroller>(view(), Axes::kBoth);
  return *scroller_;
}

Rect CWidget::Frame() const {
  Rect frame{inset_, inset_, view().GetWidth() - 2 * inset_, view().GetHeight() - 2 * inset_};
  // Below the frame alone, so that at its sides and its top the frame lines up with its neighbours without one.
  if (view().HasShadow()) frame.height -= kShadowDrop;
  return frame;
}

Rect CWidget::FilledPart() const {
  if (!view().HasFill() || !fill_.IsOpaque()) return {};
  // The shadow lies beside the corners and below the frame, and the outline over the fill.
  return WholePartBetweenCorners(Frame(), corner_radius_);
}

void CWidget::Draw(Canvas& canvas) {
  const Rect frame = Frame();
  if (view().HasShadow()) {
    const Rect shadow = frame.Translated({0, kShadowDrop});
    if (view().HasFill() && fill_.IsOpaque() && canvas.IsPlain()) {
      // An opaque fill hides the shadow wherever it reaches: the shadow shows only beside the fill's rounded corners
      // and in the strip below it. Blended, a shadow pixel costs several filled ones, and a field's rounded rows
      // would otherwise be shadowed from end to end only to be filled over.
      const int radius = FitCornerRadius(frame, corner_radius_);
      const int left = frame.x + radius;
      const int right = frame.Right() - radius;
      const int top = frame.y + radius;
      const int bottom = frame.Bottom() - radius;
      for (const Rect band :
           {Rect::FromEdges(shadow.x, shadow.y, left, top), Rect::FromEdges(right, shadow.y, shadow.Right(), top),
            Rect::FromEdges(shadow.x, bottom, left, frame.Bottom()),
            Rect::FromEdges(right, bottom, shadow.Right(), frame.Bottom()),
            Rect::FromEdges(shadow.x, frame.Bottom(), shadow.Right(), shadow.Bottom())}) {
        if (band.IsEmpty()) continue;
        const auto saved = canvas.Save();
        canvas.ClipRect(band);
        canvas.FillRoundRect(shadow, corner_radius_, theme::kShadow);
      }
    } else {
      canvas.FillRoundRect(shadow, corner_radius_, theme::kShadow);
    }
  }
  const bool outlined = view().HasBorder();
  if (view().HasFill()) {
    // An opaque outline hides the fill's edges, so they are left out of the fill.
    if (outlined && outline_.IsOpaque()) {
      canvas.FillRoundRectInside(frame, corner_radius_, fill_, kOutlineWidth);
    } else {
      canvas.FillRoundRect(frame, corner_radius_, fill_);
    }
  }
  // Last, because the outline lies inside the frame.
  if (outlined) canvas.StrokeRoundRect(frame, corner_radius_, outline_, kOutlineWidth);
}

void CWidget::OnPointerDown(const PointerEvent& event) {
  switch (drag_mode_) {
    case DragMode::kMove: view().BringToFront(); return GetDragTracker().Begin();
    case DragMode::kResize: return GetResizeTracker().Begin();
    case DragMode::kScroll: return GetKineticScroller().Begin();
    case DragMode::kNone: return CViewController::OnPointerDown(event);
  }
}

void CWidget::OnPointerUp(const PointerEvent& event) {
  if (drag_mode_ == DragMode::kResize) return GetResizeTracker().End();
  if (drag_mode_ == DragMode::kScroll) return GetKineticScroller().End();
  // The container of a moved widget has to hear of the drop.
  if (drag_mode_ == DragMode::kMove) GetDragTracker().End();
  CViewController::OnPointerUp(event);
}

void CWidget::OnWidthChanged() { content_.SetWidth(view().GetWidth() - 2 * content_offset_.x); }

void CWidget::OnHeightChanged() { content_.SetHeight(view().GetHeight() - 2 * content_offset_.y); }

}  // namespace vantrel::gui
