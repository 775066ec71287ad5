#include "gui/render/compositor.h"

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

}  // namespace

Compositor::Compositor(Bitmap& frame, const Rect& area, ViewCaches& caches)
    : canvas_(frame), screen_(frame.Bounds()), area_(area), caches_(caches) {
  canvas_.ClipRect(area);
}

void Compositor::Paint(CView& root) {
  const Place screen{.viewport = screen_};
  cover_ = FindCover(root, screen);
  if (!cover_) canvas_.Clear(kBlack);
  PaintSubtree(root, screen);
}

const CView* Compositor::FindCover(const CView& view, const Place& place) const {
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

void Compositor::PaintSubtree(CView& view, const Place& place) {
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

void Compositor::PaintContent(CView& view, const Place& inside) {
  const uint8_t alpha = view.GetEffectiveAlpha();
  if (!view.GetController() && !ShownImage(view)) {
    const Color colour = view.GetBackgroundColour();
    if (colour.Alpha() == 0) return;
    return canvas_.FillRect(view.GetLocalBounds(), colour.WithAlpha(MultiplyAlpha(colour.Alpha(), alpha)));
  }
  if (inside.turned || view.IsCached() || HasStretchedImage(view)) {
    if (const Bitmap* picture = caches_.Get(view)) return canvas_.DrawBitmap(*picture, {}, alpha);
  }
  if (alpha == kOpaque) return DrawContent(view, canvas_);
  const Rect needed = area_.Intersection(inside.viewport).Translated(-inside.origin);
  if (!inside.turned) PaintTranslucent(view, needed.Intersection(view.GetLocalBounds()), alpha);
}

// The view's layers must fade as one picture, or its background would show through its text.
void Compositor::PaintTranslucent(CView& view, const Rect& part, uint8_t alpha) {
  auto layer = Bitmap::Create(part.GetSize());
  if (!layer) return;
  Canvas canvas(*layer);
  canvas.Translate(-part.Origin());
  DrawContent(view, canvas);
  canvas_.DrawBitmap(*layer, part.Origin(), alpha);
}

}  // namespace vantrel::gui
