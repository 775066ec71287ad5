// The bitmaps, masks and gradients of a Canvas.

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/adapters/rasterizer.h"
#include "platform/graphics/blend.h"
#include "platform/graphics/canvas.h"

namespace vantrel {
namespace {

// Shaded pixels wait on the stack, this many at a time.
constexpr int kShadedRun = 128;

// A mask in one colour, with a clear border that lets its edge fade out when it is turned.
Result<Bitmap> Tint(const Mask& mask, Color color) {
  auto bitmap = Bitmap::Create(mask.Bounds().Inflated(1).GetSize());
  if (!bitmap) return bitmap;
  for (int y = 0; y < mask.Height(); ++y) {
    BlendRun(bitmap->Run({1, 1 + y}, mask.Width()), color.Premultiplied(), mask.Row(y));
  }
  return bitmap;
}

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, Point at, uint8_t alpha) {
  DrawBitmapScaled(bitmap, Rect::At(at, bitmap.GetSize()), alpha);
}

void Canvas::DrawBitmapScaled(const Bitmap& bitmap, const Rect& destination, uint8_t alpha) {
  DrawBitmapPart(bitmap, bitmap.Bounds(), destination, alpha);
}

void Canvas::DrawBitmapPart(const Bitmap& bitmap, const Rect& source, const Rect& destination, uint8_t alpha) {
  const Rect box = VisiblePart(destination);
  if (box.IsEmpty() || alpha == 0 || source.IsEmpty() || !bitmap.Bounds().Contains(source)) return;
  const bool hides_all_below = bitmap.IsOpaque() && alpha == kOpaque && IsPlain();
  if (hides_all_below && box == target_.Bounds()) target_.SetOpaque(true);
  if (!IsPlain() || source.GetSize() != destination.GetSize()) {
    return Shade(destination, BitmapShader(bitmap, source, destination.GetSize()), alpha);
  }

  const Point to_source = source.Origin() - destination.Origin() - state_.origin;
  for (Point start = box.Origin(); start.y < box.Bottom(); ++start.y) {
    const auto from = bitmap.Run(start + to_source, box.width);
    const auto to = target_.Run(start, box.width);
    if (hides_all_below) {
      std::memcpy(to.data(), from.data(), from.size_bytes());
    } else {
      BlendRun(to, from, alpha);
    }
  }
}

void Canvas::DrawMask(const Mask& mask, Point at, Color color) { MaskPen(*this, color).Draw(mask, at); }

void Canvas::DrawTinted(const Mask& mask, Point at, Color color) {
  if (const auto tinted = Tint(mask, color)) DrawBitmap(*tinted, at - Point{1, 1});
}

Canvas::MaskPen::MaskPen(Canvas& canvas, Color color)
    : canvas_(canvas), color_(color), pixel_(color.Premultiplied()), plain_(canvas.IsPlain()) {}

void Canvas::MaskPen::SetColor(Color color) {
  color_ = color;
  pixel_ = color.Premultiplied();
}

void Canvas::MaskPen::Draw(const Mask& mask, Point at) {
  if (!plain_) return canvas_.DrawTinted(mask, at, color_);
  const Rect box = canvas_.VisiblePart(Rect::At(at, mask.GetSize()));
  if (box.IsEmpty()) return;
  const Point corner = box.Origin() - at - canvas_.state_.origin;
  const auto from = mask.Samples().subspan((static_cast<size_t>(corner.y) * mask.Width()) + corner.x);
  BlendRows(canvas_.RowsFrom(box.Origin()), canvas_.target_.Width(), pixel_, from, mask.Width(), box.GetSize());
}

void Canvas::MaskPen::DrawWhole(const Mask& mask, Point at) {
  if (!plain_) return Draw(mask, at);
  if (mask.IsEmpty()) return;
  BlendRows(canvas_.RowsFrom(at + canvas_.state_.origin), canvas_.target_.Width(), pixel_, mask.Samples(), mask.Width(),
            mask.GetSize());
}

void Canvas::DrawBlurredMask(const Mask& mask, Point at, int blur, Color color) {
  if (blur <= 0 || mask.IsEmpty()) return DrawMask(mask, at, color);
  if (const auto blurred = mask.Blurred(blur)) DrawMask(*blurred, at - Point{blur, blur}, color);
}

void Canvas::FillGradient(const Rect& rect, const RadialGradient& gradient) {
  if (gradient.radius > 0) Shade(rect, GradientShader(gradient, rect.Origin()), kOpaque);
}

void Canvas::Shade(const Rect& rect, const Shader& shader, uint8_t alpha) {
  // Every position is counted from the bitmap's first pixel, not from the start of its run, so that rounding does not
  // depend on the clip.
  const Transform to_rect = Transform::Translation(ToPointF(rect.Origin())).Then(ToTarget()).Inverse();
  const PointF first = to_rect.Map({0.5, 0.5});
  const PointF second = to_rect.Map({1.5, 0.5});
  const FixedPoint origin{ToFixed(first.x), ToFixed(first.y)};
  const FixedPoint step{ToFixed(second.x - first.x), ToFixed(second.y - first.y)};

  const auto shade_run = [&](Point start, int length, uint8_t coverage) {
    std::array<Pixel, kShadedRun> buffer;
    for (const int end = start.x + length; start.x < end; start.x += kShadedRun) {
      const int count = std::min(kShadedRun, end - start.x);
      const auto shaded = std::span(buffer).first(count);
      shader.Shade({origin.x + start.x * step.x - start.y * step.y, origin.y + start.x * step.y + start.y * step.x},
                   step, shaded);
      if (state_.clip_mask) std::ranges::transform(shaded, ClipCoverage(start, count), shaded.begin(), ScalePixel);
      BlendRun(target_.Run(start, count), shaded, MultiplyAlpha(alpha, coverage));
    }
  };

  if (state_.rotation) {
    return Rasterizer(target_.GetSize(), state_.clip).Fill(Path().AddRect(rect), *state_.rotation, shade_run);
  }
  const Rect box = VisiblePart(rect);
  for (int y = box.y; y < box.Bottom(); ++y) shade_run({box.x, y}, box.width, kOpaque);
}

}  // namespace vantrel
