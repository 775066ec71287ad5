#pragma once

#include <functional>

#include "gui/pointer/mouse_cursor.h"
#include "gui/theme.h"
#include "platform/protocol.h"

namespace vantrel::gui {

// Hosts the board's mouse-cursor service, its on-screen keyboard. The service never touches the frame buffer: it gets
// an output that draws into a CMouseCursor, and a pointer that reports only from inside its window. Without the
// service, everything here does nothing.
class CMousePointer {
 public:
  CMousePointer(CRuntime& runtime, EFI_GRAPHICS_OUTPUT_PROTOCOL& screen) : runtime_(runtime), screen_(screen) {}
  CMousePointer(const CMousePointer&) = delete;
  CMousePointer& operator=(const CMousePointer&) = delete;
  ~CMousePointer();

  // Starts the service and makes its frame, unless that is done.
  EFI_STATUS InitMousePointer();

  // The user's own switch.
  EFI_STATUS ToggleMousePointer();
  bool IsShown() const { return cursor_shown_; }

  // For an edit field: shows the keyboard with this layout, and hides one that was shown so.
  void ShowKeyboard(KeyboardLayout layout);
  void HideMouseWindow();
  // Meanwhile a release outside the edit field must not hide the keyboard.
  bool IsBeingDragged() const;

  // Hides the window, whoever showed it.
  void Hide();
  // Above a page that has just been shown.
  void BringToFront();

  // Whether the point is in the window. The service gets the pointer if so, and loses it if not.
  bool HitTestMouseCursor(Point point);

  // Of the frame's strip and border; read when the frame is made.
  Color frame_colour = theme::kCursorFrame;
  // The service has drawn a part of a window for which there was no picture yet.
  std::function<void()> on_new_picture;

 private:
  struct Slots;
  using BoundOutput = BoundProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL, CMousePointer>;
  using BoundPointer = BoundProtocol<POINTER_INPUT_PROTOCOL, CMousePointer>;

  CMouseCursor* Cursor() const;
  void Show();
  bool IsInWindow(Point point) const;
  EFI_STATUS ReadPosition(uint32_t* x, uint32_t* y, uint32_t* z) const;
  // `part` is relative to the window and lies within it.
  EFI_STATUS ReadPicture(const Rect& part, Pixel* pixels) const;
  EFI_STATUS DrawPicture(const Rect& part, const Pixel* pixels);

  CRuntime& runtime_;
  EFI_GRAPHICS_OUTPUT_PROTOCOL& screen_;
  MOUSE_CURSOR_PROTOCOL* service_ = nullptr;
  POINTER_INPUT_PROTOCOL* input_ = nullptr;
  BoundOutput output_{{}, this};
  BoundPointer filtered_input_{{}, this};
  CViewRef frame_;
  bool cursor_shown_ = false;
  bool keyboard_shown_ = false;
};

}  // namespace vantrel::gui
