#pragma once

#include "platform/graphics/color.h"
#include "platform/graphics/raster.h"

namespace vantrel {

// A picture in memory, ready to be handed to Blt. One made without Create is empty: drawing it, or on it, does nothing.
class Bitmap : public Raster<Pixel> {
 public:
  // Transparent throughout. EFI_OUT_OF_RESOURCES when it is too large or memory is short.
  static Result<Bitmap> Create(Size size);
  // Its pixels are whatever the memory held, for one that is painted whole before it is read, as a screen's frame is.
  static Result<Bitmap> CreateUncleared(Size size);

  // Whether every pixel is known to be opaque, so that drawing the bitmap is a copy and hides what lies below it.
  // A Canvas keeps this true to the pixels; whoever writes them directly calls one of the two functions after it.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  void DetectOpacity();

 private:
  bool opaque_ = false;
};

}  // namespace vantrel
