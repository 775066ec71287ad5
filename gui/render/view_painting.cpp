#include "gui/render/view_painting.h"

namespace vantrel::gui {

namespace {

// Fills `rect` but for the parts under the holes, cutting it into at most four bands round each.
void FillAround(Canvas& canvas, const Rect& rect, Color colour, std::span<const Rect> holes) {
  if (rect.IsEmpty()) return;
  while (!holes.empty() && !holes.front().Intersects(rect)) holes = holes.subspan(1);
  if (holes.empty()) return canvas.FillRect(rect, colour);
  const Rect hole = holes.front().Intersection(rect);
  holes = holes.subspan(1);
  FillAround(canvas, {rect.x, rect.y, rect.width, hole.y - rect.y}, colour, holes);
  FillAround(canvas, {rect.x, hole.Bottom(), rect.width, rect.Bottom() - hole.Bottom()}, colour, holes);
  FillAround(canvas, {rect.x, hole.y, hole.x - rect.x, hole.height}, colour, holes);
  FillAround(canvas, {hole.Right(), hole.y, rect.Right() - hole.Right(), hole.height}, colour, holes);
}

}  // namespace

void DrawContent(CView& view, Canvas& canvas, std::span<const Rect> hidden) {
  const Rect bounds = view.GetLocalBounds();
  const auto saved = canvas.Save();
  canvas.ClipRect(bounds);
  if (const Color colour = view.GetBackgroundColour(); colour.Alpha() != 0) FillAround(canvas, bounds, colour, hidden);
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

namespace {

// The clips are carried apart from what they clip: under a turned view the canvas clips to the box around the turned
// clip, and that holds more than the box around the turned part of what was clipped.
Rect MapThroughTurns(const CView& view, const Rect& rect) {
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

}  // namespace

Rect MapToScreen(const CView& view, const Rect& rect) {
  // Nearly every view stands upright all the way up: then each clip cuts the rectangle at once, in the view's own
  // coordinates, and only the offsets add up. Every row, field and label that changes is mapped here.
  Rect mapped = rect;
  Point offset;
  for (const CView* step = &view; step; step = step->GetParent()) {
    if (step->GetRotation() != 0) return MapThroughTurns(view, rect);
    if (!step->IsVisible() || mapped.IsEmpty()) return {};
    if (step->ClipsChildren()) mapped = mapped.Intersection(step->GetLocalBounds().Translated(-offset));
    offset = offset + step->GetPosition();
  }
  return mapped.IsEmpty() ? Rect{} : mapped.Translated(offset);
}

bool IsUpright(const CView& view) {
  for (const CView* step = &view; step; step = step->GetParent()) {
    if (step->GetRotation() != 0) return false;
  }
  return true;
}

Rect SubtreeExtent(const CView& view) {
  Rect extent = view.GetLocalBounds();
  if (!view.IsVisible() || extent.IsEmpty()) return {};
  // The clip stays upright, so a turned view may swing a child that it would otherwise cut off into sight.
  if (view.ClipsChildren() && view.GetRotation() == 0) return extent;
  for (const CView& child : view.Children()) extent = extent.Union(MapToParent(child, SubtreeExtent(child)));
  return extent;
}

Rect SubtreeExtentWithin(const CView& view, const Rect& area) {
  for (const CView* step = &view; step; step = step->GetParent()) {
    if (step->GetRotation() != 0) return SubtreeExtent(view);
  }
  Rect extent = view.GetLocalBounds();
  if (!view.IsVisible() || extent.IsEmpty()) return {};
  if (view.ClipsChildren()) return extent;
  // Upright all the way up, so the area is a plain box in the view's own coordinates. A scrolled list's rows come in
  // order, and those beyond the ones that fill the area would only make the extent larger where the clip cuts it off.
  const Rect local = area.Translated(-view.GetAbsolutePosition());
  for (const CView& child : view.Children()) {
    extent = extent.Union(MapToParent(child, SubtreeExtent(child)));
    if (extent.Contains(local)) break;
  }
  return extent;
}

const CView* ClipParent(const CView& view) {
  const CView* parent = view.GetParent();
  while (parent && !parent->ClipsChildren()) parent = parent->GetParent();
  return parent;
}

std::optional<Rect> ShowableArea(const CView& view) {
  const CView* parent = ClipParent(view);
  if (!parent) return std::nullopt;
  if (!parent->IsVisible()) return Rect{};
  // The clip stays upright however the parent is turned, and holds what sticks out of the parent before it turns.
  const Rect box = parent->GetLocalBounds().Translated(parent->GetPosition());
  const CView* above = parent->GetParent();
  return above ? MapToScreen(*above, box) : box;
}

}  // namespace vantrel::gui
