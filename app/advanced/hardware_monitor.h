#pragma once

#include <vector>

#include "app/board/board_values.h"
#include "app/core/page.h"

namespace vantrel::app {

class AdvancedPage;

// The live readings beside the advanced page's forms.
class HardwareMonitor {
 public:
  // Takes the first round of readings. The easy page reads some of the same sensors, and each read of a sensor may
  // differ from the last, so this round comes before the easy page's, whichever of the two pages is made first.
  explicit HardwareMonitor(Session& session);

  // Fills the page's side panel with the first round, once.
  void AddTo(AdvancedPage& page);

 private:
  struct Row {
    BoardValue value;
    EFI_STRING_ID text;
    gui::CTextControl* control;
  };

  void ShowRow(const Row& row, const Text& reading);

  // Sensors are slow to read, so each tick takes one.
  void RefreshHardwareMonitorStep();

  Session& session_;
  std::vector<Text> first_readings_;
  AdvancedPage* page_ = nullptr;
  std::vector<Row> rows_;
  size_t step_ = 0;
};

}  // namespace vantrel::app
