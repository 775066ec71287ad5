#include "gui/render/renderer.h"

#include <cstring>

#include "gui/render/compositor.h"
#include "gui/render/subtree_box.h"
#include "gui/render/view_painting.h"

namespace vantrel::gui {
namespace {

// What of the view's subtree can show within `area`, on the screen.
Rect ExtentOnScreen(const CView& view, const Rect& area) {
  return MapToScreen(view, SubtreeExtentWithin(view, area)).Intersection(area);
}

// Calls `visit` with what shows within `area` of each view that is painted after `view`: its later siblings, and those
// of its ancestors, such as a thumb or the pointer.
template <typename Visit>
void ForEachAbove(const CView& view, const Rect& area, const Visit& visit) {
  for (const CView* step = &view; step; step = step->GetParent()) {
    for (const CView* above = step->GetNextSibling(); above; above = above->GetNextSibling()) {
      if (const Rect extent = ExtentOnScreen(*above, area); !extent.IsEmpty()) visit(extent);
    }
  }
}

// Few views lie under a list but the page behind it; a larger subtree is taken for one that paints.
constexpr int kMaxBlankViews = 32;

bool PaintsNothingWithin(const CView& view, const Rect& area, int& budget) {
  if (!view.IsVisible() || ExtentOnScreen(view, area).IsEmpty()) return true;
  if (--budget < 0 || !view.PaintsNothing()) return false;
  for (const CView& child : view.Children()) {
    if (!PaintsNothingWithin(child, area, budget)) return false;
  }
  return true;
}

// Whether all that is painted before `content` within `area` is one flat colour, which the content's pixels can slide
// over: an opaque background that holds the area, with nothing between it and the content that paints there.
bool HasFlatBackdrop(const CView& content, const Rect& area) {
  if (!IsUpright(content)) return false;
  int budget = kMaxBlankViews;
  for (const CView* step = &content; const CView* parent = step->GetParent(); step = parent) {
    if (step->GetAlpha() != kOpaque) return false;
    for (const CView* below = step->GetPreviousSibling(); below; below = below->GetPreviousSibling()) {
      if (!PaintsNothingWithin(*below, area, budget)) return false;
    }
    if (parent->GetAlpha() != kOpaque) return false;
    if (parent->HasContent() && parent->GetBackgroundColour().IsOpaque()) {
      return parent->PaintsOnlyItsBackground() && MapToScreen(*parent, parent->GetLocalBounds()).Contains(area);
    }
    if (!parent->PaintsNothing()) return false;
  }
  // Under the root, the screen is cleared to black.
  return true;
}

// Whether all that the children of `view` paint where a window onto it was and still is moves along with it, pixel for
// pixel, as the window goes from `was` to `is`, both in the view's coordinates. What sticks out of a view is painted
// wherever it reaches, whether the view's own box is in sight or not; but a turned view is drawn afresh at each place,
// to a shade apart at its smoothed edges, and only where a subtree holds one need it be looked into.
bool MovesAlong(const CView& view, const Rect& was, const Rect& is, CChildSpans& spans) {
  if (!HoldsTurn(view, spans)) return true;
  const Rect both = was.Intersection(is);
  for (const CView& child : view.Children()) {
    if (!child.IsVisible() || child.GetAlpha() == 0 || !HoldsTurn(child, spans)) continue;
    if (!MapToParent(child, SubtreeBox(child, spans)).Intersects(both)) continue;
    // A turned view shows wherever it reaches.
    if (child.GetRotation() != 0) return false;
    Rect was_inside = was.Translated(-child.GetPosition());
    Rect is_inside = is.Translated(-child.GetPosition());
    if (child.ClipsChildren()) {
      was_inside = was_inside.Intersection(child.GetLocalBounds());
      is_inside = is_inside.Intersection(child.GetLocalBounds());
    }
    if (!MovesAlong(child, was_inside, is_inside, spans)) return false;
  }
  return true;
}

// Moves the pixels of `area` by `delta`, which is less than its size.
void MovePixels(Bitmap& frame, const Rect& area, Point delta) {
  const Rect to = area.Intersection(area.Translated(delta));
  for (int i = 0; i < to.height; ++i) {
    const int y = delta.y > 0 ? to.Bottom() - 1 - i : to.y + i;
    const auto from = frame.Run({to.x - delta.x, y - delta.y}, to.width);
    std::memmove(frame.Run({to.x, y}, to.width).data(), from.data(), from.size_bytes());
  }
}

// Adds to `region` what a move of `area` by `delta` leaves behind in it.
void AddLeftBehind(CDirtyRegion& region, const Rect& area, Point delta) {
  if (delta.y > 0) region.Add({area.x, area.y, area.width, delta.y});
  if (delta.y < 0) region.Add({area.x, area.Bottom() + delta.y, area.width, -delta.y});
  if (delta.x > 0) region.Add({area.x, area.y, delta.x, area.height});
  if (delta.x < 0) region.Add({area.Right() + delta.x, area.y, -delta.x, area.height});
}

}  // namespace

// A view's content shows within its box, and so within any clipping view that holds it.
void CRenderer::InvalidateContent(const CView& view, const Rect& part) {
  if (dirty_.IsWholeScreen() || (covered_ && view.IsInside(*covered_))) return;
  dirty_.Add(MapToScreen(view, part.Intersection(view.GetLocalBounds())));
}

bool CRenderer::IsPending(const CView& view) const {
  return dirty_.IsWholeScreen() || (covered_ && view.IsInside(*covered_)) ||
         dirty_.Covers(MapToScreen(view, view.GetLocalBounds()));
}

void CRenderer::InvalidateSubtree(const CView& view) {
  if (dirty_.IsWholeScreen()) return;
  // A long list places its rows one by one; once the box that shows them waits to be repainted, no row's subtree need
  // be walked again, nor the way from that box to the root measured again.
  if (covered_ && view.IsInside(*covered_)) return;
  // A change to any other view may be one to the covered view or above it, which can move its box.
  covered_ = nullptr;
  const CView* clip = ClipParent(view);
  const auto area = ShowableArea(view);
  if (area && dirty_.Covers(*area)) {
    if (clip && clip->IsVisible()) covered_ = clip;
    return;
  }
  // What the descendants of a view that holds the whole screen, as the root does, may reach beyond it is cut off.
  if (const Rect screen = frame_.Bounds(); !area && MapToScreen(view, view.GetLocalBounds()).Contains(screen)) {
    return dirty_.Add(screen);
  }
  dirty_.Add(MapToScreen(view, area ? SubtreeExtentWithin(view, *area) : SubtreeExtent(view)));
}

bool CRenderer::NoteShift(const CView& view, Point delta) {
  const CView* parent = view.GetParent();
  if (!parent || !parent->ClipsChildren() || !view.IsVisible() || dirty_.IsWholeScreen()) return false;
  // Anything smaller than its window is cheaper to repaint where it was and where it is.
  const Rect window = parent->GetLocalBounds();
  if (!view.GetFrame().Contains(window) || !view.GetFrame().Translated(delta).Contains(window)) return false;
  // Under a turn the content's pixels do not move by the delta on the screen, and the window's box mapped through the
  // turn is not where the upright clip lets the content show: the move is repainted as any other.
  if (!IsUpright(*parent)) return false;
  const Rect area = MapToScreen(*parent, window).Intersection(frame_.Bounds());
  if (area.IsEmpty() || dirty_.Covers(area)) return false;
  if (!shift_.area.IsEmpty() && (!(shift_.content == &view) || shift_.area != area)) return false;
  // What changes outside the window is not kept to be repainted, and a step back in the same pass would bring some of
  // it into sight.
  if (shift_.delta.x * delta.x < 0 || shift_.delta.y * delta.y < 0) return false;
  const Rect was = area.Translated(-view.GetAbsolutePosition());
  if (!MovesAlong(view, was, was.Translated(-delta), caches_.child_spans())) return false;

  // What waits to be repainted in the area moves along with the pixels, and so do the pixels of the views above the
  // content, which must also be painted again where they stand.
  std::array<Rect, CDirtyRegion::kMaxRects + 8> moved;
  size_t count = 0;
  for (const Rect& dirty : dirty_.rects()) {
    if (dirty.Intersects(area)) moved[count++] = dirty.Intersection(area).Translated(delta);
  }
  bool crowded = false;
  ForEachAbove(view, area, [&](const Rect& extent) {
    dirty_.Add(extent);
    crowded |= count == moved.size();
    if (!crowded) moved[count++] = extent.Translated(delta);
  });
  // Rather than a wrong picture.
  if (crowded) dirty_.Add(area);
  for (const Rect& rect : std::span(moved).first(count)) dirty_.Add(rect.Intersection(area));

  // A clipping view inside the content has moved with it.
  covered_ = nullptr;
  shift_ = {.parent = const_cast<CView*>(parent),
            .content = const_cast<CView*>(&view),
            .area = area,
            .delta = shift_.delta + delta};
  return true;
}

CRenderer::Moved CRenderer::ApplyShift(CView& root) {
  const Shift shift = std::exchange(shift_, {});
  // The frame stays behind the screen, after the slide too, for as long as nothing needs its pixels of the window: all
  // that is sent is painted first.
  const bool lags = !lag_.area.IsEmpty() && !shift.area.IsEmpty();
  const bool same = lags && lag_.content == shift.content.get() && shift.area == lag_.area;
  if (lags && !same) {
    // The frame's pixels would be moved before they have caught up with the screen's: both windows are painted whole.
    if (shift.area.Intersects(lag_.area)) {
      DropLag();
      dirty_.Add(shift.area);
      return {};
    }
    Level(root);
  }
  if (shift.area.IsEmpty()) return {};
  const CView* parent = shift.parent.get();
  const CView* content = shift.content.get();
  const Rect& area = shift.area;
  const Point delta = shift.delta;
  if (dirty_.Covers(area)) return {};
  const bool stands = parent && content && content->GetParent() == parent &&
                      MapToScreen(*parent, parent->GetLocalBounds()).Intersection(frame_.Bounds()) == area;
  if (!stands || std::abs(delta.x) >= area.width || std::abs(delta.y) >= area.height ||
      !HasFlatBackdrop(*content, area)) {
    dirty_.Add(area);
    if (parent) dirty_.Add(MapToScreen(*parent, parent->GetLocalBounds()));
    return {};
  }
  if (same && !surface_.CanMove(area, delta)) {
    // A move the screen cannot make, as the list's going back down: the frame is moved once, by its lag and this move
    // together, and the screen is sent the whole window.
    lag_.delta = lag_.delta + delta;
    const CDirtyRegion redo = Overtake();
    for (const Rect& rect : redo.rects()) dirty_.Add(rect);
    // What this move brings in lay outside the window, where what changed is not kept to be repainted.
    AddLeftBehind(dirty_, area, delta);
    return {area, delta};
  }
  if (!surface_.CanMove(area, delta) || (lag_.area.IsEmpty() && !(sliding_ == content))) {
    MovePixels(frame_, area, delta);
    AddLeftBehind(dirty_, area, delta);
    return {area, delta};
  }
  if (lag_.area.IsEmpty()) lag_ = {.content = const_cast<CView*>(content), .area = area};
  lag_.delta = lag_.delta + delta;
  AddLeftBehind(dirty_, area, delta);
  return {area, delta, true};
}

void CRenderer::DropLag() {
  if (lag_.area.IsEmpty()) return;
  dirty_.Add(lag_.area);
  ForgetLag();
}

void CRenderer::ForgetLag() {
  lag_ = {};
  stale_.Clear();
}

CDirtyRegion CRenderer::Overtake() {
  CDirtyRegion redo(frame_.Bounds());
  const Rect& area = lag_.area;
  const Point delta = lag_.delta;
  if (!lag_.content || stale_.IsWholeScreen() || std::abs(delta.x) >= area.width || std::abs(delta.y) >= area.height) {
    redo.Add(area);
  } else if (delta.x != 0 || delta.y >= 0) {
    // The lag and a move down that followed it.
    if (delta.x != 0 || delta.y != 0) MovePixels(frame_, area, delta);
    for (const Rect& stale : stale_.rects()) redo.Add(stale.Translated(delta).Intersection(area));
    AddLeftBehind(redo, area, delta);
  } else {
    MovePixels(frame_, area, delta);
    // The screen moves only up, so that the move leaves one strip at the bottom. What came in at the last steps lies
    // along it, and is painted with it.
    Rect left{area.x, area.Bottom() + delta.y, area.width, -delta.y};
    for (const Rect& stale : stale_.rects()) {
      const Rect moved = stale.Translated(delta).Intersection(area);
      if (moved.x == left.x && moved.width == left.width && (moved.Bottom() == left.y || moved.y == left.Bottom())) {
        left = left.Union(moved);
      } else {
        redo.Add(moved);
      }
    }
    redo.Add(left);
  }
  ForgetLag();
  return redo;
}

void CRenderer::Level(CView& root) {
  if (lag_.area.IsEmpty()) return;
  const CDirtyRegion redo = Overtake();
  for (const Rect& part : redo.rects()) CCompositor(frame_, part, caches_).Paint(root);
}

void CRenderer::HoldShifts(const CView& content, bool hold) {
  if (hold) {
    sliding_ = const_cast<CView*>(&content);
  } else if (sliding_ == &content) {
    sliding_ = {};
  }
}

void CRenderer::CatchUp(CView& root) {
  if (lag_.area.IsEmpty()) return;
  // A step still to be taken has moved content there where the frame has not: the window is painted as it stands now,
  // and the next Render paints both windows again and sends them.
  if (shift_.area.Intersects(lag_.area)) {
    const Rect area = lag_.area;
    DropLag();
    dirty_.Add(shift_.area);
    CCompositor(frame_, area, caches_).Paint(root);
    return;
  }
  Level(root);
}

void CRenderer::Render(CView& root) {
  const Moved moved = ApplyShift(root);
  if (dirty_.IsEmpty() && moved.area.IsEmpty()) return;
  const CDirtyRegion region = dirty_;
  dirty_.Clear();
  covered_ = nullptr;
  // All are painted before any is shown, so that a frame does not appear piecemeal.
  for (const Rect& area : region.rects()) CCompositor(frame_, area, caches_).Paint(root);
  if (!lag_.area.IsEmpty()) {
    // What is painted no longer shows in the frame what the screen moved; and it has changed where the frame, not yet
    // moved, still shows it, in a pass that slides or not. The views above the content are among it, where they stand
    // and where the screen moved them.
    for (const Rect& area : region.rects()) {
      Stale(area);
      Stale(area.Translated(-lag_.delta));
    }
    // Painted whole, the window in the frame is level with the screen again.
    if (region.Covers(lag_.area)) ForgetLag();
  }
  // The screen moves its own pixels, so that only what was painted is sent. When it cannot, it is sent the whole area,
  // which the frame must then hold whole.
  CDirtyRegion shown = region;
  if (!moved.area.IsEmpty() && !surface_.Move(moved.area, moved.delta)) {
    if (moved.lags) {
      ForgetLag();
      CCompositor(frame_, moved.area, caches_).Paint(root);
    }
    shown.Add(moved.area);
  }
  for (const Rect& area : shown.rects()) surface_.Blit(frame_, area);
  caches_.Trim(frame_.Bounds());
}

}  // namespace vantrel::gui
