#pragma once

#include <memory>

#include "gui/motion/kinetic_scroller.h"
#include "gui/motion/resize_tracker.h"
#include "gui/theme.h"
#include "gui/view/view.h"

namespace vantrel::gui {

// What a press on a widget starts. With none, the press goes on to the parent.
enum class DragMode : uint8_t { kNone, kMove, kResize, kScroll };

// A frame, which is `view()`, around a clipping content view. The view's flags say which of shadow, fill and outline
// are drawn.
class CWidget : public CViewController {
 public:
  explicit CWidget(CView& view);

  CView& content_view() const { return content_; }
  // The content view stands this far inside the frame, on all sides.
  Point GetContentOffset() const { return content_offset_; }
  void SetContentOffset(Point offset);

  Color GetFillColour() const { return fill_; }
  Color GetOutlineColour() const { return outline_; }
  void SetFillColour(Color colour) { SetLook(fill_, colour); }
  void SetOutlineColour(Color colour) { SetLook(outline_, colour); }
  // Both at once, repainted once: a field's look changes both at each move of the focus to or from it.
  void SetFrameColours(Color outline, Color fill) {
    const bool outline_changed = std::exchange(outline_, outline) != outline;
    const bool fill_changed = std::exchange(fill_, fill) != fill;
    if (outline_changed || fill_changed) view().SetNeedsRender();
  }
  // The room between the view's edges and the drawn frame, which the shadow falls into.
  void SetFrameInset(int inset) { SetLook(inset_, inset); }

  void SetDragMode(DragMode mode) { drag_mode_ = mode; }
  // Few widgets need these, so each is made on first use, with the frame as its target.
  CDragTracker& GetDragTracker();
  CResizeTracker& GetResizeTracker();
  CKineticScroller& GetKineticScroller();

  void Draw(Canvas& canvas) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  // Where the opaque fill, if there is one, covers the frame whole, in the view's coordinates. Only a widget whose
  // Draw is this one's, and that paints nothing below the fill, may give it as its opaque part.
  Rect FilledPart() const;

 private:
  Rect Frame() const;

  template <typename T>
  void SetLook(T& field, T value) {
    if (std::exchange(field, value) != value) view().SetNeedsRender();
  }

  CView& content_;
  Point content_offset_{30, 30};
  Color fill_ = theme::kFillColours.normal;
  Color outline_ = theme::kOutlineColours.normal;
  int corner_radius_ = theme::kCornerRadius;
  int inset_ = 10;
  DragMode drag_mode_ = DragMode::kNone;
  std::unique_ptr<CDragTracker> drag_tracker_;
  std::unique_ptr<CResizeTracker> resize_tracker_;
  std::unique_ptr<CKineticScroller> scroller_;
};

}  // namespace vantrel::gui
