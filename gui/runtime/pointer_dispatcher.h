#pragma once

#include <optional>

#include "gui/runtime/focus_manager.h"
#include "gui/runtime/slot_list.h"

namespace vantrel::gui {

// Follows the pointer for the length of one press, wherever it goes.
class CPointerListener {
 public:
  virtual void OnPointerMove(Point on_screen) = 0;
  // The press is over and the listener is still registered: the view that should have ended it is gone.
  virtual void OnPressLost() = 0;

 protected:
  ~CPointerListener() = default;
};

// Turns the pointer's moves and buttons into the events of the views below `root`. Positions are on the screen.
class CPointerDispatcher {
 public:
  // A release further than this from its press, along either axis, is no click. Nor is one after any move.
  static constexpr int kClickDistance = 20;

  CPointerDispatcher(CView& root, CFocusManager& focus) : root_(root), focus_(focus) {}

  void OnPointerMove(Point position);
  void OnLeftDown(Point position);
  void OnLeftUp(Point position);
  void OnThirdButton(Point position);
  // Before a wheel step, which counts as a key: a scrolled list under the pointer that does not hold the focus takes
  // it, at its row under the pointer, so that the step moves through that list and not through another beside it.
  void OnWheel(Point position);

  // Ends the press, and every drag, without a click.
  void CancelPointerPresses();
  // Forgets the hovered view, which is told that the pointer left it, so that it does not keep its hover look for the
  // next time that it is shown. When it is under the pointer still, the next move finds it again.
  void ResetHover();

  void AddListener(CPointerListener& listener) { listeners_.Add(listener); }
  void RemoveListener(CPointerListener& listener) { listeners_.Remove(listener); }

 private:
  void Release(CView& pressed, Point position, CView* hit);

  CView& root_;
  CFocusManager& focus_;
  CViewRef pressed_;
  CViewRef hovered_;
  // While the press can still become a click.
  std::optional<Point> press_point_;
  CSlotList<CPointerListener> listeners_;
};

}  // namespace vantrel::gui
