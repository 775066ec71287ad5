#pragma once

#include "gui/view/view.h"

namespace vantrel::gui {

enum class PointerShape : uint8_t { kArrow, kHand };

// The pointer's picture. Its top left corner is the point that it points at.
class CPointerSprite final : public CViewController {
 public:
  // Hidden, at the centre of the screen.
  explicit CPointerSprite(CView& view);

  void Show();
  void SetShape(PointerShape shape);
};

}  // namespace vantrel::gui
