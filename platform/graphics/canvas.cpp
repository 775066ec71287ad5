// The state of a Canvas, and its flat fills.

#include "platform/graphics/canvas.h"

#include "platform/adapters/rasterizer.h"
#include "platform/graphics/blend.h"

namespace vantrel {

void Canvas::PutBack(std::optional<Turns>& turns) { static_cast<Turns&>(state_) = turns ? std::move(*turns) : Turns{}; }

void Canvas::TranslateTurned(Point offset) {
  state_.rotation = Transform::Translation(ToPointF(offset)).Then(*state_.rotation);
}

void Canvas::Turn(double degrees, PointF pivot) {
  state_.rotation = Transform::Rotation(degrees, pivot).Then(ToTarget());
}

void Canvas::ClipTurnedRect(const Rect& rect) { ClipPath(Path().AddRect(rect)); }

void Canvas::ClipPath(const Path& path) {
  auto mask = Mask::Create(state_.clip.GetSize());
  if (!mask) {
    state_.clip = {};
    return;
  }
  const Point mask_origin = state_.clip.Origin();
  Rect covered;
  Rasterizer(target_.GetSize(), state_.clip).Fill(path, ToTarget(), [&](Point start, int length, uint8_t coverage) {
    const auto run = mask->Run(start - mask_origin, length);
    for (int i = 0; i < length; ++i) {
      run[i] = state_.clip_mask ? MultiplyAlpha(coverage, ClipCoverage(start, length)[i]) : coverage;
    }
    covered = covered.Union(Rect::At(start, {length, 1}));
  });
  state_.clip = covered;
  state_.clip_mask = std::make_shared<const Mask>(std::move(*mask));
  state_.clip_mask_origin = mask_origin;
}

void Canvas::Clear(Color color) {
  const Rect& box = state_.clip;
  if (box.IsEmpty()) return;
  for (int y = box.y; y < box.Bottom(); ++y) FillRun(target_.Run({box.x, y}, box.width), color.Premultiplied());
  target_.SetOpaque(color.IsOpaque() && (target_.IsOpaque() || box == target_.Bounds()));
}

void Canvas::FillRect(const Rect& rect, Color color) {
  if (state_.rotation) return FillPath(Path().AddRect(rect), color);
  const Rect box = VisiblePart(rect);
  PaintBox(box, color.Premultiplied());
  if (color.IsOpaque() && IsPlain() && box == target_.Bounds()) target_.SetOpaque(true);
}

Transform Canvas::ToTarget() const {
  return state_.rotation ? *state_.rotation : Transform::Translation(ToPointF(state_.origin));
}

Rect Canvas::TurnedVisiblePart(const Rect& rect) const {
  return state_.clip.Intersection(state_.rotation->MapBounds(rect));
}

void Canvas::PaintBox(const Rect& box, Pixel pixel) {
  const Rect visible = box.Intersection(state_.clip);
  if (visible.IsEmpty()) return;
  if (state_.clip_mask) {
    for (int y = visible.y; y < visible.Bottom(); ++y) PaintRun({visible.x, y}, visible.width, pixel);
    return;
  }
  BlendRows(RowsFrom(visible.Origin()), target_.Width(), pixel, visible.GetSize());
}

void Canvas::PaintRun(Point start, int length, Pixel pixel) {
  if (state_.clip_mask) return BlendRun(target_.Run(start, length), pixel, ClipCoverage(start, length));
  BlendRun(target_.Run(start, length), pixel);
}

std::span<const uint8_t> Canvas::ClipCoverage(Point start, int length) const {
  return state_.clip_mask->Run(start - state_.clip_mask_origin, length);
}

}  // namespace vantrel
