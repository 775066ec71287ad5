#pragma once

#include "gui/view/view_controller.h"

namespace vantrel::gui {

// The controller of the view that holds the pages. Commands that no page wanted end here.
class CScreenController final : public CViewController {
 public:
  using CViewController::CViewController;
};

}  // namespace vantrel::gui
