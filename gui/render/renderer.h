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
      : surface_(surface), frame_(std::move(frame)), dirty_(frame_.Bounds()), stale_(frame_.Bounds()) {}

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

  // While `content` slides, its moves are steps of one way: the screen moves its pixels at each, and those of the frame
  // are moved once, when they are needed.
  void HoldShifts(const CView& content, bool hold);

  // What is invalidated while this runs is left for the next call.
  void Render(CView& root);
  // Brings the frame level with the screen, which a scroll that slid leaves behind.
  void CatchUp(CView& root);

  // The screen as of the last CatchUp, or of the last Render where no scroll has slid since.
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

  // While a scrolled view slides, the screen moves its own pixels at each step, and those of the frame are left where
  // they were, also once the slide is over, to be moved once by the whole way when something needs them: a move the
  // screen cannot make, another view's move over them, or a screenshot. Only what is painted has to be right in the
  // frame, since only that is sent. `delta` is how far the screen's pixels of `area` have moved since the
  // frame's were last moved; `stale_` holds the pixels of the frame that no longer show what the screen moved.
  struct Lag {
    CViewRef content;
    Rect area;
    Point delta;
  };
  Lag lag_;
  CDirtyRegion stale_;
  CViewRef sliding_;

  // Takes the pending shift: the screen is to move the area by the delta, or else the frame's pixels are moved and the
  // whole area is to be sent. What it leaves is invalidated, or else the whole area.
  struct Moved {
    Rect area;
    Point delta;
    bool lags = false;  // The frame's pixels were left for the screen to move.
  };
  Moved ApplyShift(CView& root);
  // Moves the frame's pixels of the lagging area by the way that they lag. What that cannot make right, or else the
  // whole area, is to be painted.
  CDirtyRegion Overtake();
  void Level(CView& root);
  void DropLag();
  void ForgetLag();
  void Stale(const Rect& rect) { stale_.Add(rect.Intersection(lag_.area)); }
};

}  // namespace vantrel::gui
