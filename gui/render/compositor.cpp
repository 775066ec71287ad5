#include "gui/render/compositor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "gui/render/subtree_box.h"
#include "gui/render/view_painting.h"

namespace vantrel::gui {
namespace {

const Bitmap* ShownImage(const CView& view) {
  return view.IsBackgroundImageShown() ? view.GetBackgroundImage() : nullptr;
}

bool HasStretchedImage(const CView& view) {
  const Bitmap* image = ShownImage(view);
  return image && image->GetSize() != view.GetSize();
}

// What the view's controller covers with opaque pixels, in the parent's coordinates.
Rect OpaquePartOf(const CView& view) {
  const CViewController* controller = view.GetController();
  if (!controller || !view.HasContent()) return {};
  return controller->OpaquePart().Intersection(view.GetLocalBounds()).Translated(view.GetPosition());
}

std::optional<std::span<const CChildSpans::Child>> ChildrenMeeting(const CView& view, const Rect& part,
                                                                   CChildSpans& spans);

// Gives `visit` each child of the view that may paint in `part`, in the view's coordinates, from the lowest on or from
// the topmost back, for as long as it answers true. The others paint nothing there.
template <typename Visit>
void VisitChildrenMeeting(const CView& view, const Rect& part, CChildSpans& spans, bool topmost_first, Visit visit) {
  if (const auto meeting = ChildrenMeeting(view, part, spans)) {
    if (topmost_first) {
      for (auto child = meeting->rbegin(); child != meeting->rend(); ++child) {
        if (!visit(*child->view)) return;
      }
    } else {
      for (const auto& child : *meeting) {
        if (!visit(*child.view)) return;
      }
    }
  } else if (topmost_first) {
    for (CView* child = view.GetLastChild(); child; child = child->GetPreviousSibling()) {
      if (!visit(*child)) return;
    }
  } else {
    for (CView& child : view.Children()) {
      if (!visit(child)) return;
    }
  }
}

// The parts of the view, in its coordinates, that opaque views painted after its background paint over whole, so that
// the background need not be filled there first: its own opaque children, and those inside its children that are not
// opaque themselves, as panels inside a layout are, and the parts that the controllers of the others cover; and the
// same of the siblings painted after it, as a bar's buttons laid over the bar. Only views painted upright and unfaded
// count, each cut to the clips between it and the view, and only within `area`, in the same coordinates. Shallow
// ones, which are the large panels, are looked at first. Beyond as many as there is room for, the rest are left to be
// painted over: a page holds a few panels, a list many rows; and opaque panels sit in containers that paint nothing
// over them, of which as many are looked into as there are steps.
size_t OpaqueChildren(const CView& view, const Rect& area, std::span<Rect> holes, std::span<HoleSearchStep> steps,
                      CChildSpans& spans) {
  size_t queued = 0;
  const Rect within = view.GetLocalBounds().Intersection(area);
  steps[queued++] = {&view, {}, within, nullptr};
  // The view is upright, or it would have no holes, so its parent's coordinates are its own moved.
  if (const CView* parent = view.GetParent(); parent && view.GetNextSibling()) {
    steps[queued++] = {parent, -view.GetPosition(), within, &view};
  }
  size_t count = 0;
  for (size_t next = 0; next < queued && count < holes.size(); ++next) {
    const HoleSearchStep step = steps[next];
    const auto look = [&](const CView& child) {
      if (count == holes.size()) return false;
      if (!child.IsVisible() || child.GetAlpha() != kOpaque || child.GetRotation() != 0) return true;
      const Rect frame = child.GetFrame().Translated(step.origin).Intersection(step.within);
      if (frame.IsEmpty()) return true;
      if (std::ranges::any_of(holes.first(count), [&](const Rect& hole) { return hole.Contains(frame); })) {
        return true;
      }
      if (child.IsOpaque() && !child.IsCached() && !HasStretchedImage(child)) {
        holes[count++] = frame;
        return true;
      }
      // A row's lit bar, say, is opaque between its rounded corners, and its own children may cover more.
      const Rect part =
          child.IsCached() ? Rect{} : OpaquePartOf(child).Translated(step.origin).Intersection(step.within);
      if (!part.IsEmpty()) holes[count++] = part;
      if (queued < steps.size() && child.GetChildCount() > 0) {
        steps[queued++] = {&child, step.origin + child.GetPosition(), child.ClipsChildren() ? frame : step.within,
                           nullptr};
      }
      return true;
    };
    const Rect part = step.within.Translated(-step.origin);
    if (!step.after) {
      VisitChildrenMeeting(*step.parent, part, spans, false, look);
    } else if (const auto meeting = ChildrenMeeting(*step.parent, part, spans)) {
      bool counts = false;
      for (const auto& child : *meeting) {
        if (counts && !look(*child.view)) break;
        counts = counts || child.view == step.after;
      }
    } else {
      for (const CView* child = step.after->GetNextSibling(); child && look(*child); child = child->GetNextSibling()) {
      }
    }
  }
  return count;
}

// The children of the view that may paint in `part`, in its coordinates, in their order; null for a view with so few
// that each is looked at.
std::optional<std::span<const CChildSpans::Child>> ChildrenMeeting(const CView& view, const Rect& part,
                                                                   CChildSpans& spans) {
  if (view.GetChildCount() <= CChildSpans::kMaxChildrenBoxed || part.IsEmpty()) return std::nullopt;
  SubtreeBox(view, spans);
  const auto* children = spans.Find(view);
  if (!children) return std::nullopt;
  return CChildSpans::Meeting(*children, part.y, part.Bottom());
}

}  // namespace

CCompositor::CCompositor(Bitmap& frame, const Rect& area, CViewCaches& caches)
    : canvas_(frame), screen_(frame.Bounds()), area_(area), caches_(caches) {
  canvas_.ClipRect(area);
}

void CCompositor::Paint(CView& root) {
  const Place screen{.viewport = screen_};
  cover_ = FindCover(root, screen);
  if (!cover_) canvas_.Clear(kBlack);
  PaintSubtree(root, screen);
}

const CView* CCompositor::FindCover(const CView& view, const Place& place) const {
  const Rect bounds = view.GetFrame().Translated(place.origin);
  // A child that sticks out of its parent is passed over: at worst, something hidden is painted.
  if (!bounds.Contains(area_) || !view.IsVisible() || view.GetAlpha() != kOpaque || view.GetRotation() != 0) {
    return nullptr;
  }
  const CView* cover = nullptr;
  VisitChildrenMeeting(view, area_.Translated(-bounds.Origin()), caches_.child_spans(), true, [&](const CView& child) {
    cover = FindCover(child, {.origin = bounds.Origin()});
    return !cover;
  });
  if (cover) return cover;
  return view.IsOpaque() ? &view : nullptr;
}

void CCompositor::PaintSubtree(CView& view, const Place& place) {
  const Rect bounds = view.GetFrame().Translated(place.origin);
  if (!view.IsVisible() || view.GetAlpha() == 0 || bounds.IsEmpty()) return;
  Place inside{bounds.Origin(), place.viewport, place.turned || view.GetRotation() != 0,
               place.faded || view.GetAlpha() != kOpaque};
  // A view out of sight takes its children with it, which is what makes the rows beyond a list's edge free, but for
  // what sticks out of it into sight.
  if (!inside.turned && !bounds.Intersects(place.viewport) &&
      (view.ClipsChildren() || !ReachesOutOfBox(view, caches_.child_spans()) ||
       !SubtreeBox(view, caches_.child_spans()).Translated(bounds.Origin()).Intersects(place.viewport))) {
    return;
  }
  // Rows and the like do not clip, but what sticks out of them is known without looking at each descendant.
  if (!inside.turned && !view.ClipsChildren() && !bounds.Intersects(area_) &&
      !SubtreeBox(view, caches_.child_spans()).Translated(bounds.Origin()).Intersects(area_)) {
    return;
  }
  if (view.ClipsChildren()) {
    if (canvas_.IsClippedOut(view.GetFrame())) return;
    inside.viewport = place.viewport.Intersection(bounds);
  }
  if (cover_ == &view) cover_ = nullptr;
  if (cover_ && !cover_->IsInside(view)) return;

  const auto saved = canvas_.Save();
  canvas_.Translate(view.GetPosition());
  if (view.ClipsChildren()) canvas_.ClipRect(view.GetLocalBounds());
  canvas_.Rotate(view.GetRotation(), ToPointF(view.GetPivot()));
  if (!cover_ && view.HasContent() && !canvas_.IsClippedOut(view.GetLocalBounds())) PaintContent(view, inside);
  // Under a turn the area means nothing in the view's coordinates, and each child is looked at.
  const Rect part = inside.turned ? Rect{} : area_.Translated(-inside.origin);
  VisitChildrenMeeting(view, part, caches_.child_spans(), false, [&](CView& child) {
    PaintSubtree(child, inside);
    return true;
  });
}

void CCompositor::PaintContent(CView& view, const Place& inside) {
  // Without a walk to the root for each view.
  const uint8_t alpha = inside.faded ? view.GetEffectiveAlpha() : kOpaque;
  // A turned canvas smooths the edges of each band it fills, and seams would show between them.
  const auto hidden = [&] {
    // Only a background is painted around holes.
    if (inside.turned || view.GetBackgroundColour().Alpha() == 0) return std::span(holes_).first(0);
    const Rect painted = area_.Intersection(inside.viewport).Translated(-inside.origin);
    return std::span(holes_).first(OpaqueChildren(view, painted, holes_, hole_search_, caches_.child_spans()));
  };
  if (!view.GetController() && !ShownImage(view)) {
    const Color colour = view.GetBackgroundColour();
    if (colour.Alpha() == 0) return;
    if (alpha == kOpaque && !inside.turned) return DrawContent(view, canvas_, hidden());
    return canvas_.FillRect(view.GetLocalBounds(), colour.WithAlpha(MultiplyAlpha(colour.Alpha(), alpha)));
  }
  if (inside.turned || view.IsCached() || HasStretchedImage(view)) {
    if (const Bitmap* picture = caches_.Get(view)) return canvas_.DrawBitmap(*picture, {}, alpha);
  }
  if (alpha == kOpaque) return DrawContent(view, canvas_, hidden());
  const Rect needed = area_.Intersection(inside.viewport).Translated(-inside.origin);
  if (!inside.turned) PaintTranslucent(view, needed.Intersection(view.GetLocalBounds()), alpha);
}

// The view's layers must fade as one picture, or its background would show through its text.
void CCompositor::PaintTranslucent(CView& view, const Rect& part, uint8_t alpha) {
  auto layer = Bitmap::Create(part.GetSize());
  if (!layer) return;
  Canvas canvas(*layer);
  canvas.Translate(-part.Origin());
  DrawContent(view, canvas);
  canvas_.DrawBitmap(*layer, part.Origin(), alpha);
}

}  // namespace vantrel::gui
