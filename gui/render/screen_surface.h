#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/uefi/graphics_output.h"

namespace vantrel::gui {

// The frame buffer. A Blt that fails is ignored: the next repaint of that area makes up for it.
class CScreenSurface {
 public:
  explicit CScreenSurface(EFI_GRAPHICS_OUTPUT_PROTOCOL& output) : output_(output) {}

  EFI_GRAPHICS_OUTPUT_PROTOCOL& output() const { return output_; }
  // Of the mode that is set now.
  Size GetSize() const;

  // Copies a part of a screen-sized bitmap to the same place on the screen.
  void Blit(Bitmap& frame, const Rect& rect) { Transfer(frame, rect, EfiBltBufferToVideo); }
  // Moves up by `delta` what the screen shows of `area`, leaving the part that nothing is moved into as it was. False
  // for any other move, or when the output refuses or the area is not wholly on the screen: then some of it may or may
  // not have moved.
  bool Move(const Rect& area, Point delta);
  // Whether Move would be tried at all: what it may still refuse is the output's own failure.
  bool CanMove(const Rect& area, Point delta) const;

  // The copy stays until the next SaveScreen. Without one, or without the memory for one, nothing is restored.
  void SaveScreen();
  void RestoreScreen() { Blit(saved_, saved_.Bounds()); }

 private:
  void Transfer(Bitmap& bitmap, const Rect& rect, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation);

  EFI_GRAPHICS_OUTPUT_PROTOCOL& output_;
  Bitmap saved_;
};

}  // namespace vantrel::gui
