#include "gui/render/view_painting.h"

namespace vantrel::gui {

void DrawContent(CView& view, Canvas& canvas) {
  const Rect bounds = view.GetLocalBounds();
  const auto saved = canvas.Save();
  canvas.ClipRect(bounds);
  if (const Color colour = view.GetBackgroundColour(); colour.Alpha() != 0) canvas.FillRect(bounds, colour);
  if (view.IsBackgroundImageShown() && view.GetBackgroundImage()) {
    canvas.DrawBitmapScaled(*view.GetBackgroundImage(), bounds);
  }
  if (CViewController* controller = view.GetController()) controller->Draw(canvas);
}

Rect MapToParent(const CView& view, const Rect& rect) {
  Rect mapped = rect;
  if (view.GetRotation() != 0)
    mapped = Transform::Rotation(view.GetRotation(), ToPointF(view.GetPivot())).MapBounds(rect);
  if (view.ClipsChildren()) mapped = mapped.Intersection(view.GetLocalBounds());
  return mapped.Translated(view.GetPosition());
}

Rect MapToScreen(const CView& view, const Rect& rect) {
  // The clips are carried apart from what they clip: under a turned view the canvas clips to the box around the turned
  // clip, and that holds more than the box around the turned part of what was clipped.
  Rect mapped = rect;
  std::optional<Rect> clip;
  for (const CView* step = &view; step; step = step->GetParent()) {
    if (!step->IsVisible() || mapped.IsEmpty() || (clip && clip->IsEmpty())) return {};
    if (step->GetRotation() != 0) {
      const Transform turn = Transform::Rotation(step->GetRotation(), ToPointF(step->GetPivot()));
      mapped = turn.MapBounds(mapped);
      if (clip) clip = turn.MapBounds(*clip);
    }
    if (step->ClipsChildren()) clip = clip ? clip->Intersection(step->GetLocalBounds()) : step->GetLocalBounds();
    mapped = mapped.Translated(step->GetPosition());
    if (clip) clip = clip->Translated(step->GetPosition());
  }
  return clip ? mapped.Intersection(*clip) : mapped;
}

Rect SubtreeExtent(const CView& view) {
  Rect extent = view.GetLocalBounds();
  if (!view.IsVisible() || extent.IsEmpty()) return {};
  // The clip stays upright, so a turned view may swing a child that it would otherwise cut off into sight.
  if (view.ClipsChildren() && view.GetRotation() == 0) return extent;
  for (const CView& child : view.Children()) extent = extent.Union(MapToParent(child, SubtreeExtent(child)));
  return extent;
}

std::optional<Rect> ShowableArea(const CView& view) {
  for (const CView* parent = view.GetParent(); parent; parent = parent->GetParent()) {
    if (!parent->ClipsChildren()) continue;
    if (!parent->IsVisible()) return Rect{};
    // The clip stays upright however the parent is turned, and holds what sticks out of the parent before it turns.
    const Rect box = parent->GetLocalBounds().Translated(parent->GetPosition());
    const CView* above = parent->GetParent();
    return above ? MapToScreen(*above, box) : box;
  }
  return std::nullopt;
}

}  // namespace vantrel::gui
