#pragma once

#include "gui/render/dirty_region.h"
#include "gui/render/screen_surface.h"
#include "gui/render/view_caches.h"

namespace vantrel::gui {

// Collects what changed on the screen and repaints it, once in each pass of the loop.
class CRenderer {
 public:
  // `frame` has the size of the screen.
  CRenderer(CScreenSurface& surface, Bitmap frame)
      : surface_(surface), frame_(std::move(frame)), dirty_(frame_.Bounds()) {}

  // A part of the view's own rectangle, in its coordinates; the same with its descendants; and everything, after
  // someone else drew on the screen.
  void InvalidateContent(const CView& view, const Rect& part);
  void InvalidateSubtree(const CView& view);
  void InvalidateScreen() { dirty_.Add(frame_.Bounds()); }
  // A view that joins the tree may stand where one that was destroyed stood, and must not be taken for it.
  void NoteLinked(const CView& view) {
    if (covered_ == &view) covered_ = nullptr;
  }

  // Whether all of the view that can be seen waits to be repainted already, so that nothing it changes need be
  // measured.
  bool IsPending(const CView& view) const;

  // Takes the move of a view that fills its clipping parent, as a scrolled list does, as a shift of the pixels already
  // drawn there, so that only what comes into sight is painted. False when the view is to be invalidated as usual.
  bool NoteShift(const CView& view, Point delta);

  // What is invalidated while this runs is left for the next call.
  void Render(CView& root);

  // The screen as of the last Render.
  const Bitmap& frame() const { return frame_; }
  const CDirtyRegion& dirty() const { return dirty_; }
  const CViewCaches& caches() const { return caches_; }

 private:
  CScreenSurface& surface_;
  Bitmap frame_;
  CDirtyRegion dirty_;
  CViewCaches caches_;
  // A clipping view whose box on the screen waits to be repainted whole, so that nothing inside it need climb to the
  // root to find that out. It holds only while the region grows, and until that view or one above it changes.
  const CView* covered_ = nullptr;
  // The pixels of `area`, the box of `parent` on the screen, to be moved by `delta` before the next repaint.
  struct Shift {
    CViewRef parent;
    CViewRef content;
    Rect area;
    Point delta;
  };
  Shift shift_;

  // Moves the pixels of the pending shift and invalidates what they leave, or else invalidates its whole area. What was
  // moved, which the screen is to move too, or an empty area.
  struct Moved {
    Rect area;
    Point delta;
  };
  Moved ApplyShift();
};

}  // namespace vantrel::gui
