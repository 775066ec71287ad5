#pragma once

#include "textui/screen/screen_buffer.h"
#include "textui/screen/text_layout.h"

namespace vantrel::textui {

// In place of an attribute: the cells keep theirs.
inline constexpr uint8_t kKeepAttribute = 0;

enum class Alignment : uint8_t { kCenter = 0, kLeft = 1, kRight = 2 };

struct BoxStyle {
  bool framed = true;
  bool shadow = true;
};

// Draws into the screen buffer; what falls outside is dropped. The caller marks the rows dirty and flushes.
class Painter {
 public:
  Painter(ScreenBuffer& screen, TextLayout& layout) : screen_(screen), layout_(layout) {}

  // Obeys colour sequences, and runs on into the next row.
  void DrawStringAt(Point cell, TextView text, uint8_t attribute);
  // Between the columns `start` and `end`. Centred text that does not fit is cut.
  void DrawStringAligned(int start, int end, int row, Alignment alignment, TextView text, uint8_t attribute);
  // Wrapped to the area's width, and no more lines than its height.
  void DrawTextBlock(const Rect& area, TextView text, uint8_t attribute);

  // With spaces; here attribute 0 is black. The screen's last row and last column are left alone.
  void FillScreenRect(const Rect& area, uint8_t attribute);
  // A single line, in the attributes that the cells have.
  void DrawFrame(const Rect& area);
  void DrawBox(const Rect& area, uint8_t attribute, BoxStyle style = {});

 private:
  ScreenBuffer& screen_;
  TextLayout& layout_;
};

}  // namespace vantrel::textui
