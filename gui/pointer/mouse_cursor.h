#pragma once

#include "gui/motion/drag_tracker.h"
#include "gui/view/view.h"
#include "platform/protocols/mouse_cursor.h"

namespace vantrel::gui {

// The frame in which the mouse-cursor service's window is shown. The strip on top drags it.
class CMouseCursor final : public CViewController {
 public:
  CMouseCursor(CView& view, MOUSE_CURSOR_PROTOCOL& service);

  // Puts the frame around the service's window, and shows this picture of it.
  void UpdateMouseCursorView(Bitmap picture);
  // Null before the first update.
  const Bitmap* Picture() const { return image_.GetBackgroundImage(); }
  bool IsDragging() const { return drag_.IsActive(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  MOUSE_CURSOR_PROTOCOL& service_;
  CView& image_;
  CDragTracker drag_;
  int strip_height_ = 15;
};

// Where the service's window is on the screen.
Rect WindowOf(MOUSE_CURSOR_PROTOCOL& service);

}  // namespace vantrel::gui
