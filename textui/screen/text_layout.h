#pragma once

#include <vector>

#include "engine/strings/text_measurer.h"
#include "platform/text.h"

namespace vantrel::textui {

// Fits text to columns. Colour sequences and the narrow and wide markers take no room.
class TextLayout {
 public:
  explicit TextLayout(engine::TextMeasurer& measurer) : measurer_(measurer) {}

  bool IsWideGlyph(char16_t character);
  // 0 for a marker, 2 for a wide glyph, else 1.
  int CellsOf(char16_t character);
  int Columns(TextView text);

  // How many leading characters fit. It never cuts a colour sequence in two.
  size_t FitStringToColumns(TextView text, int columns);
  // The same, but with one glyph at least, so that whoever breaks text into lines comes to an end.
  size_t FitAtLeastOneGlyph(TextView text, int columns);

  // Breaks at LF, CR and CR LF, and then at spaces where it can. Each line begins in the colour that the last ended in.
  std::vector<Text> WordWrapString(TextView text, int width);

 private:
  // Takes from `line` what fits, and the space at which it is broken.
  TextView TakeWords(TextView& line, int width);

  engine::TextMeasurer& measurer_;
};

// Takes from `text` its first line, and the LF, CR or CR LF that ends it.
TextView TakeLine(TextView& text);

}  // namespace vantrel::textui
