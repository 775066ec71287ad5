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

  // The copy stays until the next SaveScreen. Without one, or without the memory for one, nothing is restored.
  void SaveScreen();
  void RestoreScreen() { Blit(saved_, saved_.Bounds()); }

 private:
  void Transfer(Bitmap& bitmap, const Rect& rect, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation);

  EFI_GRAPHICS_OUTPUT_PROTOCOL& output_;
  Bitmap saved_;
};

}  // namespace vantrel::gui
