#pragma once

#include <array>

#include "app/board/board_values.h"
#include "app/easy/card.h"
#include "gui/charts/fan_curve_graph_control.h"
#include "gui/controls/image_control.h"

namespace vantrel::app {

// The live readings: temperatures, the core voltage, and the fans with the curve of the first.
class SensorCards {
 public:
  explicit SensorCards(Page& page);

  void Refresh();
  // Sensors are slow to read, so each tick takes one.
  void RefreshEasyInfoStep();
  void StopFanIcons();

 private:
  struct FanRow {
    gui::CImageControl* icon;
    gui::CTextControl* speed;
  };

  void AddFanCards();
  // Only the ticks add to the temperature chart, whose samples stand for equal spans of time.
  void ShowReading(size_t step, bool sample);
  void ShowFan(size_t fan);
  void ShowCpuTemperature(bool sample);
  void RefreshEasyFanChart();

  Page& page_;
  gui::CTextControl* cpu_temperature_ = nullptr;
  gui::CFanCurveGraphControl* history_ = nullptr;
  gui::CTextControl* core_voltage_ = nullptr;
  gui::CTextControl* board_temperature_ = nullptr;
  std::array<FanRow, kFanCount> fans_{};
  gui::CFanCurveGraphControl* fan_chart_ = nullptr;
  size_t step_ = 0;
};

}  // namespace vantrel::app
