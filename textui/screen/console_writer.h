#pragma once

#include <optional>
#include <span>

#include "textui/screen/screen_buffer.h"

namespace vantrel::textui {

// One flush. Consoles are slow, a serial one above all, so it leaves out long stretches that have not changed, and sets
// the attribute and the cursor only when it must. It allocates nothing.
class ConsoleWriter {
 public:
  ConsoleWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, TextLayout& layout, Size screen)
      : console_(console), layout_(layout), screen_(screen) {}

  void UpdateRow(int row, std::span<const Cell> wanted, std::span<const Cell> shown);

 private:
  // These take and give columns of the current row.
  int NextGlyph(int column) const;
  int EndOfRun(int start) const;
  bool Differs(int column) const;
  // Returns how far it got.
  int UpdateRun(int start, int end);
  void Write(int start, int end);

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console_;
  TextLayout& layout_;
  const Size screen_;
  int row_ = 0;
  int row_end_ = 0;
  std::span<const Cell> wanted_;
  std::span<const Cell> shown_;
  // Unknown until the first write.
  std::optional<uint8_t> attribute_;
  std::optional<Point> cursor_;
};

}  // namespace vantrel::textui
