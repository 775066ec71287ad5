#pragma once

#include <vector>

#include "app/board/board_values.h"
#include "app/core/page.h"

namespace vantrel::app {

// The live readings beside the advanced page's forms.
class HardwareMonitor {
 public:
  explicit HardwareMonitor(Session& session);

 private:
  struct Row {
    BoardValue value;
    EFI_STRING_ID text;
    gui::CTextControl* control;
  };

  void ShowRow(const Row& row);

  // Sensors are slow to read, so each tick takes one.
  void RefreshHardwareMonitorStep();

  Session& session_;
  std::vector<Row> rows_;
  size_t step_ = 0;
};

}  // namespace vantrel::app
