#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/mask.h"
#include "platform/graphics/path.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/transform.h"

namespace vantrel {

// Draws on a bitmap: anti-aliased, and over what is there. It is cheap to make, so make one where it is needed.
//
// A pixel comes out the same whatever the clip around it, so repainting a part of a picture leaves no seam. Without
// a rotation or a path clip, rectangles, rounded rectangles, gradients, bitmaps and masks allocate nothing. When
// memory is short, what needs it stays undrawn.
class Canvas {
  // What only a rotation or a path clip sets: rare, and so saved and put back only where it is there.
  struct Turns {
    std::optional<Transform> rotation;  // The whole way to the bitmap's pixels.
    std::shared_ptr<const Mask> clip_mask;
    Point clip_mask_origin;
  };
  struct State : Turns {
    Point origin;  // The translation, until there is a rotation.
    Rect clip;     // In the bitmap's pixels, and within them.
  };

 public:
  // Puts the translation, rotation and clip back when it goes out of scope. A compositor saves the state of each view
  // it paints, so a plain canvas's costs only its origin and clip rectangle.
  class [[nodiscard]] SavedState {
   public:
    explicit SavedState(Canvas& canvas) : canvas_(canvas), origin_(canvas.state_.origin), clip_(canvas.state_.clip) {
      if (!canvas.IsPlain()) turns_.emplace(canvas.state_);
    }
    ~SavedState() {
      canvas_.state_.origin = origin_;
      canvas_.state_.clip = clip_;
      if (turns_ || !canvas_.IsPlain()) canvas_.PutBack(turns_);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

   private:
    Canvas& canvas_;
    Point origin_;
    Rect clip_;
    std::optional<Turns> turns_;
  };

  explicit Canvas(Bitmap& target) : target_(target) { state_.clip = target.Bounds(); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SavedState Save() { return SavedState(*this); }

  void Translate(Point offset) {
    if (state_.rotation) return TranslateTurned(offset);
    state_.origin = state_.origin + offset;
  }
  // Clockwise.
  void Rotate(double degrees, PointF pivot) {
    if (degrees != 0) Turn(degrees, pivot);
  }

  // A clip can only shrink.
  void ClipRect(const Rect& rect) {
    state_.clip = VisiblePart(rect);
    if (state_.rotation) ClipTurnedRect(rect);
  }
  void ClipPath(const Path& path);

  // Whether drawing inside `rect` is sure to change nothing.
  bool IsClippedOut(const Rect& rect) const { return VisiblePart(rect).IsEmpty(); }
  // Whether the clip, a plain rectangle, holds all of `rect`.
  bool ShowsWhole(const Rect& rect) const { return IsPlain() && state_.clip.Contains(rect.Translated(state_.origin)); }
  // Whether pixels map one to one and the clip is a rectangle: then an opaque shape drawn over another with the same
  // edges hides it exactly where its rows are whole.
  bool IsPlain() const { return !state_.rotation && !state_.clip_mask; }

  // Replaces, rather than covers, every pixel in the box around the clip.
  void Clear(Color color = kTransparent);

  void FillRect(const Rect& rect, Color color);
  // Draws nothing when the radius is not positive.
  void FillGradient(const Rect& rect, const RadialGradient& gradient);
  void FillRoundRect(const Rect& rect, int radius, Color color);
  // The same, but for the straight parts of an outline `outline` pixels across, which the caller paints next in an
  // opaque colour: on a plain canvas they would be filled only to be painted over. The corners are filled whole, as
  // the outline's are blended over them.
  void FillRoundRectInside(const Rect& rect, int radius, Color color, int outline);
  void FillCircle(PointF center, double radius, Color color) { FillPath(Path().AddCircle(center, radius), color); }
  void FillPath(const Path& path, Color color);

  // These outlines lie inside the rectangle, on whole pixels.
  void StrokeRect(const Rect& rect, Color color, int width = 1) { StrokeRoundRect(rect, 0, color, width); }
  void StrokeRoundRect(const Rect& rect, int radius, Color color, int width = 1);

  // Centred on the path, with its ends cut square.
  void StrokePath(const Path& path, Color color, double width = 1);
  // Placed so that level and upright lines cover whole pixels: one of width 1 starts with the pixel `from`.
  void DrawLine(Point from, Point to, Color color, int width = 1);
  void DrawPolyline(std::span<const Point> points, Color color, int width = 1);

  // A glow that fades out over `blur` pixels around the rounded rectangle and leaves its inside alone. With no blur
  // it is the shape itself.
  void DrawShadow(const Rect& rect, int radius, int blur, Color color);

  // The bitmap may not be the canvas's own, and `source` must lie within it.
  void DrawBitmap(const Bitmap& bitmap, Point at, uint8_t alpha = kOpaque);
  void DrawBitmapScaled(const Bitmap& bitmap, const Rect& destination, uint8_t alpha = kOpaque);
  void DrawBitmapPart(const Bitmap& bitmap, const Rect& source, const Rect& destination, uint8_t alpha = kOpaque);

  void DrawMask(const Mask& mask, Point at, Color color);
  void DrawBlurredMask(const Mask& mask, Point at, int blur, Color color);

  // Draws masks as DrawMask does, with what the canvas and the colour ask of each worked out once: a text is many
  // small masks in one colour. The canvas's translation, rotation and clip must stay as they are while it is in use.
  class MaskPen {
   public:
    MaskPen(Canvas& canvas, Color color);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    void Draw(const Mask& mask, Point at);
    // The same for a mask that the canvas shows whole, without cutting it to the clip: a text's many glyphs are cut
    // once for each line.
    void DrawWhole(const Mask& mask, Point at);

   private:
    Canvas& canvas_;
    Color color_;
    Pixel pixel_;
    bool plain_;
  };

 private:
  // From the caller's coordinates to the bitmap's.
  Transform ToTarget() const;
  // The pixels of the bitmap, within the clip, that drawing inside `rect` may touch.
  Rect VisiblePart(const Rect& rect) const {
    return state_.rotation ? TurnedVisiblePart(rect) : state_.clip.Intersection(rect.Translated(state_.origin));
  }
  // The same under a rotation; out of line, as the rotation is rare.
  Rect TurnedVisiblePart(const Rect& rect) const;
  void TranslateTurned(Point offset);
  void Turn(double degrees, PointF pivot);
  void ClipTurnedRect(const Rect& rect);
  // Sets what a rotation or a path clip set as it was saved, none if it was not there.
  void PutBack(std::optional<Turns>& turns);
  void Shade(const Rect& rect, const Shader& shader, uint8_t alpha);
  void DrawTinted(const Mask& mask, Point at, Color color);
  void PaintRoundRect(const Rect& rect, int radius, int thickness, Pixel pixel);
  void PaintCorners(const Rect& rect, int radius, int thickness, Pixel pixel);
  void PaintCornersByRows(const Rect& rect, int radius, int thickness, Pixel pixel);
  // Lays the pixel over a run of one row, scaled by the coverage of each.
  void PaintCoverage(Point start, std::span<const uint8_t> coverage, Pixel pixel);

  // These take the bitmap's coordinates and honour the clip mask. Only the first cuts to the clip rectangle.
  void PaintBox(const Rect& box, Pixel pixel);
  void PaintRun(Point start, int length, Pixel pixel);
  std::span<const uint8_t> ClipCoverage(Point start, int length) const;
  // The bitmap's pixels from `corner` on, in which the row below any pixel is a row's width further: cheaper to step
  // through than to look up each row of a box.
  std::span<Pixel> RowsFrom(Point corner) {
    return target_.Samples().subspan((static_cast<size_t>(corner.y) * target_.Width()) + corner.x);
  }

  Bitmap& target_;
  State state_;
};

}  // namespace vantrel
