#include "gui/render/compositor.h"

#include <array>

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

// Beyond this many, the rest of the children are left to be painted over: a page holds a few panels, a list many rows.
constexpr size_t kMaxHoles = 8;

// The parts of the view, in its coordinates, that opaque children paint over whole, so that its background need not be
// filled there first.
size_t OpaqueChildren(const CView& view, std::array<Rect, kMaxHoles>& holes) {
  size_t count = 0;
  for (const CView& child : view.Children()) {
    if (count == kMaxHoles) break;
    if (!child.IsVisible() || !child.IsOpaque() || child.GetAlpha() != kOpaque || child.GetRotation() != 0) continue;
    if (child.IsCached() || HasStretchedImage(child)) continue;
    if (const Rect frame = child.GetFrame().Intersection(view.GetLocalBounds()); !frame.IsEmpty()) {
      holes[count++] = frame;
    }
  }
  return count;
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
  for (const CView* child = view.GetLastChild(); child; child = child->GetPreviousSibling()) {
    if (const CView* cover = FindCover(*child, {.origin = bounds.Origin()})) return cover;
  }
  return view.IsOpaque() ? &view : nullptr;
}

void CCompositor::PaintSubtree(CView& view, const Place& place) {
  const Rect bounds = view.GetFrame().Translated(place.origin);
  if (!view.IsVisible() || view.GetAlpha() == 0 || bounds.IsEmpty()) return;
  Place inside{bounds.Origin(), place.viewport, place.turned || view.GetRotation() != 0};
  // A view out of sight takes its children with it, which is what makes the rows beyond a list's edge free.
  if (!inside.turned && !bounds.Intersects(place.viewport)) return;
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
  for (CView& child : view.Children()) PaintSubtree(child, inside);
}

void CCompositor::PaintContent(CView& view, const Place& inside) {
  const uint8_t alpha = view.GetEffectiveAlpha();
  std::array<Rect, kMaxHoles> holes;
  // A turned canvas smooths the edges of each band it fills, and seams would show between them.
  const auto hidden = [&] { return std::span(holes).first(inside.turned ? 0 : OpaqueChildren(view, holes)); };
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
