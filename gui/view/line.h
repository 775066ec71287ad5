#pragma once

#include "gui/view/view_controller.h"

namespace vantrel::gui {

// Fills its view in the view's colour: a line, given a thin view.
class CLine final : public CViewController {
 public:
  explicit CLine(CView& view);

  void Draw(Canvas& canvas) override;
};

}  // namespace vantrel::gui
