#pragma once

#include <optional>

#include "platform/graphics/font.h"
#include "platform/protocols/mouse_cursor.h"

namespace vantrel::board {

// The keys of the on-screen keyboard: where they are and how they look. A key is known by its character.
struct KeyPad {
  static constexpr char16_t kShift = 0x0E;
  static constexpr char16_t kEscape = 0x1B;
  static constexpr int kFontSize = 16;

  Size GetSize() const;
  std::optional<char16_t> KeyAt(Point point) const;
  void Draw(Canvas& canvas, const Font& font) const;

  KeyboardLayout layout = KeyboardLayout::kFull;
  bool shifted = false;
  std::optional<char16_t> pressed;
};

}  // namespace vantrel::board
