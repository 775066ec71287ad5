#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/graphics/geometry.h"
#include "platform/uefi/text_output.h"
#include "textui/screen/text_layout.h"

namespace vantrel::textui {

inline constexpr uint8_t kPlainAttribute = TextAttribute(EFI_LIGHTGRAY, EFI_BLACK);

// A wide glyph stands in one cell and hides the character of the next.
struct Cell {
  bool operator==(const Cell&) const = default;

  char16_t character = u' ';
  uint8_t attribute = kPlainAttribute;
};

// The text screen in memory. Drawing changes its cells; a flush sends the console what differs from what it shows.
// Positions and sizes count cells.
class ScreenBuffer {
 public:
  static constexpr Size kLargest = {100, 31};
  using Cells = std::array<Cell, size_t{kLargest.width} * kLargest.height>;
  using Saved = std::unique_ptr<Cells>;

  explicit ScreenBuffer(TextLayout& layout) : layout_(layout) {}

  int columns() const { return size_.width; }
  int rows() const { return size_.height; }
  Size size() const { return size_; }
  // At most kLargest. Each cell that remains keeps its column and row.
  void Resize(Size size);

  // Row after row.
  std::span<Cell> cells() { return std::span(active_).first(IndexOf({0, rows()})); }
  std::span<Cell> Row(int row) { return cells().subspan(IndexOf({0, row}), columns()); }
  size_t IndexOf(Point cell) const { return static_cast<size_t>(cell.y) * columns() + cell.x; }
  const Cell& Shown(Point cell) const { return shadow_[IndexOf(cell)]; }

  // Adds rows to those that the next flush looks at. Either end may lie outside the screen.
  void MarkDirty(int first_row, int last_row);
  void MarkAllDirty() { MarkDirty(0, rows() - 1); }
  void FlushScreenBuffer();

  // Blanks the cells.
  void ResetScreenBuffer();
  // Blanks the cells and the console.
  void ClearScreen();
  // Blanks the console alone, so that what the cells hold can be flushed again.
  void ClearConsole();
  // After something else has drawn on the screen: no cell is taken to be shown.
  void ForgetShown();

  // Null when memory is short.
  Saved SaveScreenBuffer() const;
  // Repaints the whole screen from a copy; nothing for null.
  void RestoreScreenBuffer(Saved saved);
  // Puts a copy back into the cells, for a later flush to show; nothing for null.
  void PutBack(const Saved& saved);

 private:
  TextLayout& layout_;
  Size size_ = kLargest;
  Cells active_;
  // What the console shows.
  Cells shadow_;
  // None while the first lies below the last.
  int first_dirty_ = kLargest.height;
  int last_dirty_ = -1;
};

}  // namespace vantrel::textui
