#pragma once

#include "gui/view/view_controller.h"

namespace vantrel::gui {

// Draws a line in its view's colour.
class CLine final : public CViewController {
 public:
  enum class Style : uint8_t {
    kEdge = 0,  // One pixel, along the bottom or the right edge.
    // These fill the view.
    kSolid = 1,
    kFadeFromRight = 4,
    kFadeFromLeft = 5,
    kFadeFromCenter = 6,
  };

  // A value that is none of the styles draws nothing.
  explicit CLine(CView& view, Style style = Style::kEdge);

  void SetVertical(bool vertical);

  void Draw(Canvas& canvas) override;

 private:
  Style style_;
  bool vertical_ = false;
};

}  // namespace vantrel::gui
