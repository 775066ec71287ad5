#pragma once

#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/protocols/console_control.h"
#include "platform/uefi/graphics_output.h"

namespace vantrel::textui {

// The screen as pixels. Without a graphics output nothing is drawn, and the resolution is 0 x 0.
class PostGraphics {
 public:
  // Takes the last graphics output that has a device path: the others only mirror one.
  void LocateGraphicsOutput();
  // By reference, because the delegate gets its address.
  EFI_GRAPHICS_OUTPUT_PROTOCOL*& output() { return output_; }
  Size GetGraphicsResolution() const;

  // Null until it has arrived.
  EFI_CONSOLE_CONTROL_PROTOCOL* console_control() const { return console_control_; }
  void set_console_control(EFI_CONSOLE_CONTROL_PROTOCOL* control) { console_control_ = control; }
  void SetConsoleMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode);

  // By the sum of the differences in width and height; of two as close, the later.
  void SetClosestGraphicsMode(Size size);

  void ClearGraphicsScreen();
  void Fill(const Rect& area, Color color);
  // Clipped to the screen; returns the part that was drawn.
  Rect Draw(std::span<const Pixel> pixels, const Rect& area);
  // Empty when it cannot be read.
  Bitmap Read(const Rect& area);
  Bitmap ReadScreen() { return Read(Bounds()); }

 private:
  Rect Bounds() const { return Rect::At({}, GetGraphicsResolution()); }

  EFI_GRAPHICS_OUTPUT_PROTOCOL* output_ = nullptr;
  EFI_CONSOLE_CONTROL_PROTOCOL* console_control_ = nullptr;
};

struct GraphicsMode {
  uint32_t number;
  Size size;
};

// Those that the output describes, in its order.
std::vector<GraphicsMode> ListGraphicsModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& output);

// The handles of the graphics outputs that have a device path.
std::vector<EFI_HANDLE> LocateDisplays();

}  // namespace vantrel::textui
