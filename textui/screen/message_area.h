#pragma once

#include "textui/screen/painter.h"

namespace vantrel::textui {

// The scrolling region of the POST screen that drivers print into. Until it is placed, it only collects their text.
class MessageArea {
 public:
  enum class Flow { kContinue, kWholeLine };

  MessageArea(ScreenBuffer& screen, Painter& painter, TextLayout& layout)
      : screen_(screen), painter_(painter), layout_(layout) {}

  // Starts afresh, with whole lines cut at the column `right` and scrolling at the row `bottom`.
  void Reset(int right, int bottom);

  void PrintPostMessage(TextView text, Flow flow);

  // Shows the area. The first time, what was printed so far moves down to begin at `row`.
  void SetPostMessageTop(int row);

  // It may stand just outside the screen.
  Point cursor() const { return cursor_; }
  void set_cursor(Point cursor) { cursor_ = cursor; }
  uint8_t attribute() const { return attribute_; }
  void set_attribute(uint8_t attribute) { attribute_ = attribute; }

 private:
  int Right() const { return std::min(right_, screen_.columns()); }
  int Bottom() const { return std::min(bottom_, screen_.rows() - 1); }
  void PrintLine(TextView line, Flow flow);
  void NextRow(Flow flow);
  void ScrollIfBelow(int row);
  void ScrollPostMessages();
  void MoveDown(int top);

  ScreenBuffer& screen_;
  Painter& painter_;
  TextLayout& layout_;
  int top_ = 0;
  int bottom_ = ScreenBuffer::kLargest.height;
  int right_ = ScreenBuffer::kLargest.width;
  Point cursor_;
  uint8_t attribute_ = kPlainAttribute;
  bool placed_ = false;
};

}  // namespace vantrel::textui
