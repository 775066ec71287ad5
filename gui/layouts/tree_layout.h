#pragma once

#include "gui/layouts/measuring_layout.h"

namespace vantrel::gui {

// Stacks the visible children, one step to the right of the start.
class CTreeLayout final : public CMeasuringLayout {
 public:
  explicit CTreeLayout(int indent_step) : indent_step_(indent_step) {}

 private:
  void ArrangeChildren(CView& view) override;

  int indent_step_;
};

}  // namespace vantrel::gui
