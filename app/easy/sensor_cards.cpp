/*
 * Shows the fan speeds, core voltage and temperatures, and draws the CPU's temperature history and
 * the first fan's curve. The constructor builds the controls, and the pointers it keeps are what
 * the refreshing methods write to. Refresh shows every reading at once, while RefreshEasyInfoStep
 * shows one step per call and moves step_ round the cycle. Both go through ShowReading, whose
 * sample flag decides whether the CPU's temperature also joins the history.
 */
#include "app/easy/sensor_cards.h"

#include <algorithm>

#include "app/board/overview_texts.h"
#include "app/core/session.h"
#include "app/hot_keys.h"
#include "platform/fans/fan_units.h"
#include "platform/protocol.h"
#include "platform/protocols/fan_curve_data.h"
#include "platform/protocols/key_code.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr Rect kTemperaturePlace{320, 88, 196, 144};
constexpr Rect kVoltagePlace{524, 88, 196, 144};
constexpr Rect kFansPlace{16, 480, 348, 232};
constexpr Rect kFanChartPlace{372, 480, 348, 232};
constexpr Size kFanChartSize{316, 128};
constexpr int kFanChartTop = 44;

// The temperature and the voltage cards: a figure under the title, then a history or a second reading.
constexpr int kFigureHeight = 28;
constexpr int kFigureWidth = kTemperaturePlace.width - 2 * Card::kPadding;
constexpr Rect kFirstFigure{Card::kPadding, 40, kFigureWidth, kFigureHeight};
constexpr Rect kHistory{Card::kPadding, 48, kFigureWidth, 80};
constexpr Rect kSecondNote{Card::kPadding, 84, kFigureWidth + theme::kGrid, 20};
constexpr Rect kSecondFigure{Card::kPadding, 104, kFigureWidth, kFigureHeight};

// Each fan has a line: its icon, and its name over its speed.
constexpr int kFirstFanTop = 48;
// The line of fan 2 starts at 48 + 2 * 60 = 168 and its speed ends at 168 + 18 + 28 = 214, inside
// the card's 232.
constexpr int kFanPitch = 60;
constexpr int kFanIconSide = 31;
constexpr int kFanIconTop = 8;
constexpr int kFanTextX = 64;
constexpr int kFanTextWidth = 260;
constexpr int kFanNameHeight = 18;

// Indexed by fan, like kFanSpeeds and fans_, so the three must keep one order.
constexpr EFI_STRING_ID kFanNames[kFanCount] = {strings::kEasyCpuFan, strings::kEasyChassisFan1,
                                                strings::kEasyChassisFan2};
constexpr EFI_STRING_ID kFanSpeeds[kFanCount] = {strings::kEasyCpuFanValue, strings::kEasyChassisFan1Value,
                                                 strings::kEasyChassisFan2Value};
constexpr int kHottest = kFullScale;
constexpr int kSlowRpm = 1000;
// The fans, the voltage and the board's temperature.
constexpr size_t kSteps = kFanCount + 2;

// Keeps a reading within the chart's range before it is narrowed to 16 bits: -5 becomes 0, and
// anything above kHottest becomes kHottest.
uint16_t Sample(int64_t degrees) { return std::clamp<int64_t>(degrees, 0, kHottest); }

}  // namespace

SensorCards::SensorCards(Page& page) : page_(page) {
  const Card temperature(page, kTemperaturePlace, strings::kEasyCpuTemperature);
  history_ = &Add<CFanCurveGraphControl>(temperature.panel(), At(kHistory), prop::kGraphFace(GraphFace::kHistory),
                                         prop::kGraphMaximum(kHottest), prop::kLineColour(theme::kAccent));
  // Added after the history, since the two overlap: the chart spans 48 to 128 and the figure 40 to
  // 68, and the later child lies on top.
  cpu_temperature_ = &Add<CTextControl>(temperature.panel(), kCardFigure, At(kFirstFigure));
  // A history that began at zero would show a jump that never was.
  const uint16_t first = Sample(GetBoardValue(BoardValue::kCpuDegrees));
  // The count is taken once, before the first append, and one copy goes in for each sample the
  // chart already holds.
  for (size_t count = history_->GetSamples().size(); count > 0; --count) history_->AppendSample(first);

  const Card voltage(page, kVoltagePlace, strings::kEasyCoreVoltage);
  core_voltage_ = &Add<CTextControl>(voltage.panel(), kCardFigure, At(kFirstFigure));
  page.SetCaption(Add<CTextControl>(voltage.panel(), kCardNote, At(kSecondNote)), strings::kEasyBoardTemperature);
  board_temperature_ = &Add<CTextControl>(voltage.panel(), kCardFigure, At(kSecondFigure));
  AddFanCards();
}

void SensorCards::AddFanCards() {
  const Card list(page_, kFansPlace, strings::kFanProfileTitle);
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const int top = kFirstFanTop + static_cast<int>(fan) * kFanPitch;
    fans_[fan].icon =
        &Add<CImageControl>(list.panel(), At(Card::kPadding, top + kFanIconTop, kFanIconSide, kFanIconSide));
    page_.SetCaption(Add<CTextControl>(list.panel(), kCardNote, At(kFanTextX, top, kFanTextWidth, kFanNameHeight)),
                     kFanNames[fan]);
    fans_[fan].speed = &Add<CTextControl>(list.panel(), kCardFigure,
                                          At(kFanTextX, top + kFanNameHeight, kFanTextWidth, kFigureHeight));
  }

  const Card chart(page_, kFanChartPlace, strings::kEasyFanChartTitle);
  fan_chart_ = &Add<CFanCurveGraphControl>(
      chart.panel(), At(Card::kPadding, kFanChartTop, kFanChartSize.width, kFanChartSize.height),
      prop::kGraphFace(GraphFace::kFanCurve), prop::kLineColour(theme::kAccent), prop::kPlotX(0), prop::kPlotY(0));
  auto& open = Add<CButtonControl>(page_.root(), kCardButton,
                                   chart.PlaceOnPage(Card::kPadding, 184, kFanChartSize.width, theme::kControlHeight));
  page_.SetCaption(open, strings::kEasyFanControlButton);
  // Takes the same path as the F6 key, so the button has no action of its own to keep in step.
  open.on_activate = [this] { DispatchGuiHotKey(page_.session(), {.ScanCode = SCAN_F6}); };
}

void SensorCards::Refresh() {
  // Passing false keeps extra refreshes out of the history, and step_ stays where the ticks left
  // it.
  for (size_t step = 0; step < kSteps; ++step) ShowReading(step, false);
  RefreshEasyFanChart();
}

void SensorCards::RefreshEasyInfoStep() {
  ShowReading(step_, true);
  step_ = (step_ + 1) % kSteps;
}

// Steps below kFanCount are fans, kFanCount is the voltage, and the one after it shows both
// temperatures. The history thus gains one sample in every kSteps ticks.
void SensorCards::ShowReading(size_t step, bool sample) {
  if (step < kFanCount) return ShowFan(step);
  if (step == kFanCount) {
    return page_.SetLiveCaption(*core_voltage_, strings::kEasyCoreVoltageValue,
                                GetOverviewText(BoardValue::kCoreMillivolts));
  }
  page_.SetLiveCaption(*board_temperature_, strings::kEasyBoardTemperatureValue,
                       GetOverviewText(BoardValue::kBoardDegrees));
  ShowCpuTemperature(sample);
}

void SensorCards::ShowFan(size_t fan) {
  const int64_t rpm = GetFanRpm(fan);
  page_.SetLiveCaption(*fans_[fan].speed, kFanSpeeds[fan], GetFanText(page_.session().engine(), fan, rpm));
  CImageControl& icon = *fans_[fan].icon;
  // A fan at 0 rpm shows the still picture and no motion; one at 999 turns slowly and one at 1000
  // fast.
  icon.SetImageId(rpm > 0 ? 0 : pictures::kFanStill);
  icon.SetAnimationStyle(rpm < kSlowRpm ? AnimationStyle::kSlowTurn : AnimationStyle::kFastTurn);
  icon.RunAnimation(rpm > 0);
}

// A later ShowFan with a speed above 0 starts its icon again, so this belongs after the last
// reading.
void SensorCards::StopFanIcons() {
  for (const FanRow& fan : fans_) fan.icon->RunAnimation(false);
}

void SensorCards::ShowCpuTemperature(bool sample) {
  const int64_t degrees = GetBoardValue(BoardValue::kCpuDegrees);
  if (sample) history_->AppendSample(Sample(degrees));
  page_.SetLiveCaption(*cpu_temperature_, strings::kEasyCpuTemperatureValue,
                       GetOverviewText(BoardValue::kCpuDegrees, degrees));
}

void SensorCards::RefreshEasyFanChart() {
  const auto* curves = LocateProtocol<FAN_CURVE_DATA_PROTOCOL>();
  // Without the protocol the chart keeps the record it had.
  if (!curves) return;
  // Points run from 0 to the last column and row, so a chart of 316 by 128 is scaled to 315 by
  // 127.
  const Size plot{fan_chart_->view().GetWidth() - 1, fan_chart_->view().GetHeight() - 1};
  fan_chart_->SetRecord(ScaleRecordToChart(curves->Fans[0], plot));
}

}  // namespace vantrel::app
