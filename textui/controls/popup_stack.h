#pragma once

#include <vector>

#include "textui/controls/text_control.h"
#include "textui/screen/screen_buffer.h"

namespace vantrel::textui {

// The popups on the screen, and what lies under them. They may close in any order, as a timed box does, and what was
// printed while they were open stays.
class PopupStack {
 public:
  explicit PopupStack(ScreenBuffer& screen) : screen_(screen) {}

  // Draws all of them afresh, from the bottom up, and flushes.
  void Repaint();

  // Draws a popup that never closes: it becomes part of what lies under the others.
  void Stamp(TextControl& popup);

 private:
  friend class OpenPopup;

  void Lift();
  void Paint();
  void MarkDirty(size_t cell);

  ScreenBuffer& screen_;
  std::vector<TextControl*> open_;
  // The cells before and after the last painting.
  std::vector<Cell> under_;
  std::vector<Cell> painted_;
};

// Shows a popup for as long as it lives.
class OpenPopup {
 public:
  OpenPopup(PopupStack& stack, TextControl& popup);
  OpenPopup(const OpenPopup&) = delete;
  OpenPopup& operator=(const OpenPopup&) = delete;
  ~OpenPopup();

 private:
  PopupStack& stack_;
  TextControl& popup_;
};

// A timed box repaints the stack from its timer. Hold this while changing the stack, or the texts of a popup in it.
[[nodiscard]] RaisedPriority HoldPopupTimers();

}  // namespace vantrel::textui
