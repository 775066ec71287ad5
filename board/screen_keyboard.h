#pragma once

#include "board/board.h"
#include "board/key_injector.h"
#include "board/key_pad.h"
#include "platform/protocol.h"

namespace vantrel::board {

// The mouse-cursor protocol: an on-screen keyboard whose keys arrive as console input. It reads the pointer each time
// that it is handed one.
class ScreenKeyboard {
 public:
  explicit ScreenKeyboard(Board& board);

 private:
  using Protocol = MOUSE_CURSOR_PROTOCOL;
  using Bound = BoundProtocol<Protocol, ScreenKeyboard>;
  struct Slots;

  // What is held between Start and Close.
  struct Resources {
    Buffer font_file;
    FontLibrary fonts;
    KeyInjector injector;
  };

  EFI_STATUS Start();
  EFI_STATUS SetShown(bool shown);
  Point Position() const;
  void ReadPointer(POINTER_INPUT_PROTOCOL* pointer);
  void Press(char16_t key);
  Result<Bitmap> Picture();
  EFI_STATUS Redraw();

  FirmwareVolume& volume_;
  std::unique_ptr<Resources> resources_;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output_ = nullptr;
  KeyPad pad_;
  std::optional<Point> moved_to_;
  bool button_down_ = false;
  Bound bound_;
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
