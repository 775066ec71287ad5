#pragma once

#include <vector>

#include "platform/graphics/color.h"
#include "platform/text.h"

namespace vantrel::gui {

// A text with its colour escapes taken out. An escape is ESC, or "\x1b" written out, then "[", numbers and "m"; the
// number before its second ';' picks the colour of all that follows.
class CColoredText {
 public:
  CColoredText() = default;
  explicit CColoredText(TextView source);

  const Text& Plain() const { return plain_; }
  // The colour of the character at `index` of the plain text; `initial` before the first escape.
  Color ColorAt(size_t index, Color initial) const;
  // Whether any escape changes the colour.
  bool HasColours() const { return !changes_.empty(); }

 private:
  struct Change {
    size_t index;
    Color color;
  };

  Text plain_;
  std::vector<Change> changes_;
};

}  // namespace vantrel::gui
