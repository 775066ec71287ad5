/*
 * Fills the advanced page's side panel with groups of readings and keeps them current. The
 * constructor reads each value once, AddTo builds the rows from that first round, and a ticker on
 * the page then renews one row at a time. The constructor and AddTo both walk kGroups, and must do
 * so in the same order, because readings and rows are matched by position alone.
 */
#include "app/advanced/hardware_monitor.h"

#include "app/advanced/advanced_page.h"
#include "app/board/overview_texts.h"
#include "app/core/session.h"
#include "gui/pointer/pointer_device.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

struct Reading {
  EFI_STRING_ID label;
  // The caption into which the reading is put, apart from the label above it.
  EFI_STRING_ID text;
  BoardValue value;
};

// Table order is display order, left to right and then down.
constexpr Reading kProcessor[] = {
    {strings::kMonitorCpuFrequency, strings::kMonitorCpuFrequencyValue, BoardValue::kProcessorMhz},
    {strings::kMonitorTemperature, strings::kMonitorTemperatureValue, BoardValue::kCpuDegrees},
    {strings::kMonitorBaseClock, strings::kMonitorBaseClockValue, BoardValue::kBaseClockTenthsOfMhz},
    {strings::kMonitorRatio, strings::kMonitorRatioValue, BoardValue::kRatioThousandths},
    {strings::kMonitorCoreVoltage, strings::kMonitorCoreVoltageValue, BoardValue::kCoreMillivolts},
};
constexpr Reading kMemory[] = {
    {strings::kMonitorMemoryFrequency, strings::kMonitorMemoryFrequencyValue, BoardValue::kMemoryMhz},
    {strings::kMonitorMemoryVoltage, strings::kMonitorMemoryVoltageValue, BoardValue::kMemoryMillivolts},
    {strings::kMonitorCapacity, strings::kMonitorCapacityValue, BoardValue::kMemoryMegabytes},
};
constexpr Reading kRails[] = {
    {strings::kMonitor12V, strings::kMonitor12VValue, BoardValue::kRail12Millivolts},
    {strings::kMonitor5V, strings::kMonitor5VValue, BoardValue::kRail5Millivolts},
    {strings::kMonitor3V, strings::kMonitor3VValue, BoardValue::kRail3Millivolts},
};
constexpr std::pair<EFI_STRING_ID, std::span<const Reading>> kGroups[] = {
    {strings::kMonitorCpu, kProcessor}, {strings::kMonitorMemory, kMemory}, {strings::kMonitorRails, kRails}};

constexpr int kLeft = 12;
constexpr int kWidth = 168;
// This gives 86, so the right column runs from 98 to 184, within the panel's width of 192.
constexpr int kColumn = kWidth / 2 + 2;
constexpr int kLinePitch = 6 * theme::kGrid;
// A group: a rule, its title, then its readings in two columns, each a label over a value.
constexpr int kGroupTitleTop = theme::kGrid;
constexpr int kGroupTitleHeight = 4 * theme::kGrid;
constexpr int kFirstReadingTop = 44;
constexpr int kLabelHeight = 18;
constexpr int kValueHeight = 22;
constexpr auto kLine = MakeStyle(prop::kTextVerticalAlign(Alignment::kCenter), prop::kFontSize(theme::kSmallSize));
constexpr auto kHeading = MakeStyle(kLine, prop::kFont(kSemiboldFont));
constexpr auto kLabel = MakeStyle(kLine, prop::kFontSize(theme::kCaptionSize), prop::kText.normal(theme::kMuted));

}  // namespace

HardwareMonitor::HardwareMonitor(Session& session) : session_(session) {
  for (const auto& [title, readings] : kGroups) {
    for (const Reading& reading : readings) first_readings_.push_back(GetOverviewText(reading.value));
  }
}

void HardwareMonitor::AddTo(AdvancedPage& page) {
  // A second call would add the controls and the ticker again.
  if (page_) return;
  page_ = &page;
  CPageContainer& panel = page.side_panel();
  panel.ApplyProperties(MakeStyle(prop::kBackground.normal(theme::kPanel)));
  page.SetCaption(Add<CTextControl>(panel, kHeading, At(kLeft, theme::kGrid, kWidth, theme::kRowHeight)),
                  strings::kMonitorTitle);

  int y = theme::kGrid + theme::kRowHeight;
  for (const auto& [title, readings] : kGroups) {
    Add<CPageContainer>(panel, At(kLeft, y, kWidth, theme::kRuleThickness), prop::kBackground.normal(theme::kLine));
    page.SetCaption(Add<CTextControl>(panel, kHeading, prop::kText.normal(theme::kAccent),
                                      At(kLeft, y + kGroupTitleTop, kWidth, kGroupTitleHeight)),
                    title);
    y += kFirstReadingTop;
    for (size_t i = 0; i < readings.size(); ++i) {
      const bool right = i % 2 == 1;
      // A last reading with no partner takes the full width. Of the processor's five, the fifth
      // stands alone on the third line.
      const bool alone = !right && i + 1 == readings.size();
      const int x = right ? kLeft + kColumn : kLeft;
      const int width = alone ? kWidth : kColumn;
      page.SetCaption(Add<CTextControl>(panel, kLabel, At(x, y, width, kLabelHeight)), readings[i].label);
      rows_.push_back({readings[i].value, readings[i].text,
                       &Add<CTextControl>(panel, kLine, At(x, y + kLabelHeight, width, kValueHeight))});
      // The row has just been added, so its index is the size less one, which is also the place of
      // its reading.
      ShowRow(rows_.back(), first_readings_[rows_.size() - 1]);
      // Moves down only when a line is finished, by its right reading or by one that stands alone.
      if (right || alone) y += kLinePitch;
    }
    y += theme::kGrid;
  }
  // The first round is used up, and later values come straight from the sensors.
  first_readings_.clear();
  // Added after the rows exist, as the step below divides by their number. The ticker holds this
  // object's address, so the monitor must last as long as the page ticks.
  page.AddTicker([this] { RefreshHardwareMonitorStep(); });
}

void HardwareMonitor::RefreshHardwareMonitorStep() {
  // A busy pointer puts the slow read off. step_ stays as it is, so the same row is due at the
  // next tick and none is skipped.
  if (auto* pointer = session_.runtime().pointer_device(); pointer && pointer->IsBusy()) return;
  ShowRow(rows_[step_], GetOverviewText(rows_[step_].value));
  // With 5, 3 and 3 readings there are 11 rows, so a value is renewed every 11 ticks, or later if
  // the pointer was busy.
  step_ = (step_ + 1) % rows_.size();
}

void HardwareMonitor::ShowRow(const Row& row, const Text& reading) {
  page_->SetLiveCaption(*row.control, row.text, reading);
}

}  // namespace vantrel::app
