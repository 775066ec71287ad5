/*
 * Works the fan page of a simulated machine with keys, clicks and pointer reports, then checks
 * what became of a fan's settings: the working copy, the published records, the duty that the fan
 * controller gives and the chip's registers. The fixture enters setup before it puts its recorder
 * into the register protocol's Write slot, so the recorded list begins after that boot. The
 * recorder passes a write on, which keeps the chip's state real for the tests that compare it.
 * Taking the list also empties it, so a check sees just the writes since the one before.
 */
#include <random>

#include "app/fans/fan_control.h"
#include "app/fans/fan_record_checks.h"
#include "board/fan_controller.h"
#include "boot/flow/damaged_records.h"
#include "engine/forms/package_lists.h"
#include "gui/charts/fan_plot.h"
#include "gui/text/tool_tip.h"
#include "platform/byte_reader.h"
#include "platform/fans/fan_registers.h"
#include "platform/fans/fan_units.h"
#include "platform/hardware.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Not;

// The slot has no `This`.
class FansTest;
FansTest* instance = nullptr;

class FansTest : public SetupTest {
 protected:
  void SetUp() override {
    EnterSetup();
    instance = this;
    writes_.reserve(1000);
    machine().Call([&] { write_ = std::exchange(LocateProtocol<HWM_REGISTER_PROTOCOL>()->Write, Record); });
  }

  // Each as 0xBBRRVV: bank, register and value.
  std::vector<uint32_t> TakeWrites() {
    // Copying and clearing, unlike a move, leaves `writes_` the room reserved in SetUp.
    std::vector<uint32_t> taken = writes_;
    writes_.clear();
    return taken;
  }
  int Duty(size_t fan, int celsius) { return board().Find<board::FanController>()->Duty(fan, celsius); }
  // Reads the working copy rather than the stored variable, so a change shows here before it is
  // saved. The variable's position in the table is also its index in the working copy, and the
  // records lie in it back to back.
  FAN_SETTINGS Stored(size_t fan) {
    const auto& variables = driver().engine.tables.variables();
    const auto index = std::ranges::find(variables, u"Ventora", &engine::SetupVariable::name) - variables.begin();
    return ByteReader(driver().engine.values.working().Get(index).subspan(fan * sizeof(FAN_SETTINGS)))
        .Read<FAN_SETTINGS>();
  }

  // The forms package whose monitor tab lays its questions over `Ventora`.
  Buffer Forms() {
    return machine().Call([&] {
      const auto& variables = driver().engine.tables.variables();
      const auto ventora = std::ranges::find(variables, u"Ventora", &engine::SetupVariable::name);
      return *Buffer::CopyOf(*engine::ExportFormsPackage(driver().engine.hii.database(), ventora->handle));
    });
  }

  // Everything of the chip that a curve sets: the fans' registers in both banks, and the word of the output modes.
  std::vector<uint32_t> Chip() {
    // Flattens the state into 77 words, 76 registers and the output word, in a fixed order, so two
    // snapshots compare with a plain equality.
    return machine().Call([] {
      const auto* chip = LocateProtocol<HWM_REGISTER_PROTOCOL>();
      std::vector<uint32_t> state;
      for (const auto& [bank, first, last] :
           {std::tuple{0, 0x0A, 0x0A}, {0, 0x15, 0x17}, {0, 0x60, 0x77}, {2, 0x10, 0x3F}}) {
        for (int index = first; index <= last; ++index) {
          uint8_t value = 0;
          EXPECT_EQ(chip->Read(bank, index, &value), EFI_SUCCESS);
          // The address goes in beside the value, so a mismatch names its register: bank 2,
          // register 0x21, value 0 becomes 0x22100.
          state.push_back(bank << 16 | index << 8 | value);
        }
      }
      state.push_back(hardware::ReadMemory<uint32_t>(kFanOutputSelect));
      return state;
    });
  }

  // As a question of the Monitor tab writes a fan's profile.
  void ChooseOnMonitorForm(size_t fan, uint8_t profile) {
    machine().Call([&] {
      const auto& variables = driver().engine.tables.variables();
      const auto index = std::ranges::find(variables, u"Ventora", &engine::SetupVariable::name) - variables.begin();
      const size_t offset = fan * sizeof(FAN_SETTINGS) + offsetof(FAN_SETTINGS, Profile);
      EXPECT_EQ(driver().engine.values.WriteCachedBytes(index, offset, BytesOf(profile)), EFI_SUCCESS);
    });
    // The new profile gets its time to reach the chip here; the caller reads the chip straight
    // afterwards.
    Settle();
  }

  // Gives an empty string when nothing has the focus or what has it is no button, so a comparison
  // with a label then simply fails.
  std::string FocusedButton() {
    const gui::CView* focused = session().runtime().focus().GetFocused();
    const auto* button = focused ? focused->ControllerAs<gui::CButtonControl>() : nullptr;
    return button ? Narrow(button->label().GetText()) : "";
  }

  // Both points are in the plot's own terms, degrees across and percent upwards, while the screen
  // counts downwards. {50, 70} lands half the plot's width right of the origin and three tenths of
  // its height below it.
  void DragPoint(Point from, Point to) {
    const Point origin = Find("100%")->GetBounds().Center() + Point{42, 0};
    const auto place = [&](Point point) {
      return origin +
             Point{Rescale(point.x, 100, gui::kFanPlot.width), Rescale(100 - point.y, 100, gui::kFanPlot.height)};
    };
    // Four reports make up the drag: hover over the point, press, move with the button held,
    // release. Settling after a report lets the page take it before the next one arrives.
    for (const auto& [point, code] : {std::pair{from, PointerCode::kNone},
                                      {from, PointerCode::kLeftButton},
                                      {to, PointerCode::kLeftButton},
                                      {to, PointerCode::kNone}}) {
      board().Find<board::PointerInput>()->Report(place(point), code);
      Settle();
    }
  }

 private:
  // The write is noted before it is passed on, so one that the chip refuses is in the list too.
  // Bank 0, register 0x68, value 0x80 is noted as 0x6880.
  static EFI_STATUS EFIAPI Record(uint8_t bank, uint8_t index, uint8_t value) {
    instance->writes_.push_back(bank << 16 | index << 8 | value);
    return instance->write_(bank, index, value);
  }

  decltype(HWM_REGISTER_PROTOCOL::Write) write_ = nullptr;
  std::vector<uint32_t> writes_;
};

// The last temperature comes down from 90 to 75. The fourth keeps its 10 and pushes those before
// it down in steps of 5, to 5 and 0. The first already stands at 0, so the two lowest may meet
// there.
TEST(FanCurveTest, ManualTemperaturesAreKeptApart) {
  FAN_CURVE curve{{0, 10, 10, 10, 90}, {}};
  ClampManualCurve(curve, 0);
  EXPECT_THAT(curve.X, ElementsAre(0, 0, 5, 10, 75));
}

TEST_F(FansTest, DamagedRecordsGiveWayToTheirDefaultsAndAreReported) {
  const auto published = [&] {
    return machine().Call([&] {
      std::array<FAN_CURVE_RECORD, kFanCount> records;
      for (size_t fan = 0; fan < kFanCount; ++fan) records[fan] = session().Get<FanControl>().record(fan);
      return records;
    });
  };
  const auto sound = published();
  const FAN_SETTINGS stored = Stored(1);
  EXPECT_FALSE(machine().status_log().Reported(boot::kDamagedRecordCode));

  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(4);
  ByteVector noise(9000);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  machine().variables().Set(kVentora, noise);
  machine().variables().Set(kVentoraConfig, Bytes(noise).first(sizeof(FACTORY_FAN_CURVES)));
  EnterSetup();
  EXPECT_TRUE(machine().status_log().Reported(boot::kDamagedRecordCode));
  const Buffer forms = Forms();
  for (size_t fan = 0; fan < kFanCount; ++fan) EXPECT_TRUE(IsSoundFanRecord(forms, fan, Stored(fan))) << fan;
  EXPECT_EQ(ToVector(BytesOf(Stored(1))), ToVector(BytesOf(stored)));
  const auto now = published();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    EXPECT_EQ(now[fan].Standard, sound[fan].Standard) << fan;
    EXPECT_EQ(now[fan].Manual, sound[fan].Manual) << fan;
  }
}

// The sound records of a store that holds a damaged one are kept as they are.
TEST_F(FansTest, ADamagedRecordGivesWayAloneToItsDefaults) {
  const auto defaults = [&](size_t fan) {
    return machine().Call([&] {
      const auto& variables = driver().engine.tables.variables();
      const auto index = std::ranges::find(variables, u"Ventora", &engine::SetupVariable::name) - variables.begin();
      return ByteReader(driver().engine.values.standard_defaults().Get(index).subspan(fan * sizeof(FAN_SETTINGS)))
          .Read<FAN_SETTINGS>();
    });
  };
  // The kept record is made to differ from what was stored, or a reset of the whole store would go
  // unnoticed. Profile 3 turns into 2, another one into 3, and both are sound.
  FAN_SETTINGS kept = Stored(1);
  kept.Profile = kept.Profile == 3 ? 2 : 3;
  kept.FanStop = !kept.FanStop;
  FAN_SETTINGS damaged = Stored(2);
  damaged.Profile = 4;
  // The stored variable is patched, not the working copy, since the records are checked when setup
  // is entered. Fan 1 starts one record in and fan 2 two records in.
  ByteVector records = *machine().variables().Get(kVentora);
  CopyBytes(MutableBytes(records).subspan(sizeof(FAN_SETTINGS)), BytesOf(kept));
  CopyBytes(MutableBytes(records).subspan(2 * sizeof(FAN_SETTINGS)), BytesOf(damaged));
  machine().variables().Set(kVentora, records);

  EnterSetup();
  EXPECT_TRUE(machine().status_log().Reported(boot::kDamagedRecordCode));
  EXPECT_EQ(ToVector(BytesOf(Stored(1))), ToVector(BytesOf(kept)));
  EXPECT_EQ(ToVector(BytesOf(Stored(2))), ToVector(BytesOf(defaults(2))));
}

TEST_F(FansTest, OnlyARecordThatTheMonitorsQuestionsCouldHaveStoredIsSound) {
  const Buffer forms = Forms();
  const auto is_sound = [&](const FAN_SETTINGS& settings) { return IsSoundFanRecord(forms, 1, settings); };
  const FAN_SETTINGS sound{.Mode = FanControlMode::kDc,
                           .Profile = 3,
                           .LowSpeedLimit = 5,
                           .UpperTemperature = 70,
                           .UpperDuty = 100,
                           .MiddleTemperature = {50, 50},
                           .MiddleDuty = {70, 70},
                           .LowerTemperature = {30, 30},
                           .LowerDuty = {20, 60},
                           .FanStop = 1};
  EXPECT_TRUE(is_sound(sound));
  // An entry breaks one field. 60 for LowerTemperature[1] passes the middle's 50, and 10 for
  // MiddleDuty[0] falls under the lower 20. That last pair is not the one that DC uses, and is
  // checked all the same.
  const std::pair<const char*, void (*)(FAN_SETTINGS&)> kDamages[] = {
      {"a mode beyond PWM", [](FAN_SETTINGS& s) { s.Mode = FanControlMode{4}; }},
      {"no such profile", [](FAN_SETTINGS& s) { s.Profile = 4; }},
      {"no such warning", [](FAN_SETTINGS& s) { s.LowSpeedLimit = 6; }},
      {"a stop that is neither on nor off", [](FAN_SETTINGS& s) { s.FanStop = 2; }},
      {"too hot", [](FAN_SETTINGS& s) { s.UpperTemperature = 76; }},
      {"over full duty", [](FAN_SETTINGS& s) { s.UpperDuty = 101; }},
      {"temperatures that fall", [](FAN_SETTINGS& s) { s.LowerTemperature[1] = 60; }},
      {"duties that fall", [](FAN_SETTINGS& s) { s.MiddleDuty[0] = 10; }},
      {"a DC duty below the least that its question takes", [](FAN_SETTINGS& s) { s.LowerDuty[1] = 30; }},
  };
  for (const auto& [what, damage] : kDamages) {
    FAN_SETTINGS damaged = sound;
    damage(damaged);
    EXPECT_FALSE(is_sound(damaged)) << what;
  }
}

// The last two temperatures are both 70, which leaves the step between them no width to divide by.
TEST_F(FansTest, PresetsAreWrittenInTheChipsOrderAndSurviveEqualTemperatures) {
  FAN_CURVE_RECORD record{.CurveKind = FanCurveKind::kDc, .Standard = {{40, 70, 70}, {51, 102}}};
  const auto write = [&] { machine().Call([&] { WriteFanCurve(1, record, FanProfile::kStandard, false); }); };
  write();
  // 40 and 70 degrees go out as 0x28 and 0x46, the duty of 51 as 0x33. The rise of 51 over 30
  // degrees is 1.7 a degree, in thirty-seconds 54, or 0x36. The matcher holds the order as well as
  // the values.
  EXPECT_THAT(TakeWrites(), ElementsAreArray({0x6880, 0x6928, 0x6A46, 0x6B33, 0x6C36, 0x6D00, 0x22100, 0x22500, 0x22900,
                                              0x1680, 0x0A80, 0x0A00}));
  record.CurveKind = FanCurveKind::kPwm;
  write();
  // For PWM the same rise is counted in eighths, 13 or 0x0D. Register 0x21 of bank 2 is cleared
  // first and gets its value after 0x20 and 0x23 are set.
  EXPECT_THAT(TakeWrites(), ElementsAreArray({0x22100, 0x6880, 0x6928, 0x6A46, 0x6B33, 0x6C0D, 0x6D00, 0x22046, 0x22300,
                                              0x221F2, 0x22500, 0x22900, 0x1680, 0x0A80, 0x0A00}));
}

TEST_F(FansTest, ProfilesAndModesTakeEffectAtOnce) {
  Press(SCAN_F6);
  EXPECT_THAT(Texts(), Not(Contains("PWM")));
  Click("CHA1 FAN");
  Click("Silent");
  const int silent = Duty(1, 50);
  Click("Turbo");
  EXPECT_LT(silent, Duty(1, 50));

  Click("DC");
  EXPECT_EQ(Stored(1).Mode, FanControlMode::kDc);
  EXPECT_EQ(machine().Call([] { return hardware::ReadMemory<uint32_t>(kFanOutputSelect); }), 0x08U);
  Click("Manual");
  // The check box stands left of its text.
  Click(Find("Fan off")->GetAbsolutePosition() + Point{-12, Find("Fan off")->GetHeight() / 2});
  Click("Apply");
  EXPECT_EQ(Stored(1).FanStop, 1);
  EXPECT_EQ(Duty(1, 20), 0);
  Click("Full Speed");
  // kOff switches the control off, not the fan: at 20 degrees, where the duty was just 0, it is
  // now full.
  EXPECT_EQ(Stored(1).Mode, FanControlMode::kOff);
  EXPECT_EQ(Duty(1, 20), kFullDuty);
}

TEST_F(FansTest, ADragReachesTheChipOnlyWithApply) {
  Press(SCAN_F6);
  Click("Manual");
  EXPECT_THAT(TakeWrites(), Not(IsEmpty()));
  DragPoint({50, 70}, {40, 50});
  Click("Undo");
  // This drag takes hold at {50, 70} again, so the Apply below stores its 60 only if Undo has put
  // the point back there.
  DragPoint({50, 70}, {60, 50});
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 50);

  Click("Apply");
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 60);
  EXPECT_EQ(Stored(0).MiddleDuty[0], 50);
  // From 51 at 30 degrees by 20 eighths a degree to 128 at 60, and then by 101 to 255 at 70.
  EXPECT_THAT(TakeWrites(), ElementsAreArray({0x21100, 0x611E, 0x6246, 0x6333, 0x6414, 0x2103C, 0x21300, 0x211D1,
                                              0x21500, 0x21900, 0x1580, 0x0A80, 0x0A00, 0x6080}));
}

TEST_F(FansTest, EachFanKeepsItsUnappliedCurveUntilApply) {
  Press(SCAN_F6);
  Click("Manual");
  DragPoint({50, 70}, {60, 50});
  Click("CHA1 FAN");
  Click("Manual");
  Click("CPU FAN");
  Click("Apply");
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 60);
  EXPECT_EQ(Stored(0).MiddleDuty[0], 50);

  // A second drag starts from the applied curve. Undo, pressed after a change of fans and back,
  // drops it and returns to the applied 60, not to the 50 from before the first Apply.
  DragPoint({60, 50}, {55, 60});
  Click("CHA1 FAN");
  Click("CPU FAN");
  Click("Undo");
  Click("CHA1 FAN");
  Click("CPU FAN");
  Click("Apply");
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 60);
}

// While the fan list has the focus, the controls on the right show the fan's settings but take no click, and the
// curve no drag. Choosing the fan gives them back.
TEST_F(FansTest, TheControlsOnTheRightWaitWhileTheFanListHasTheFocus) {
  Press(SCAN_F6);
  Click("Manual");
  // The count bounds the search, so a focus that does not arrive ends in the assertion below and
  // not in an endless loop.
  for (int i = 0; i < 12 && FocusedButton() != "CPU FAN"; ++i) Press({SCAN_LEFT});
  ASSERT_EQ(FocusedButton(), "CPU FAN");
  TakeWrites();
  Click("Turbo");
  DragPoint({50, 70}, {60, 50});
  Click("Apply");
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(Stored(0).Profile, 3);
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 50);

  Type(u"\r");
  EXPECT_EQ(FocusedButton(), "Manual");
  DragPoint({50, 70}, {60, 50});
  Click("Apply");
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 60);
  Click("Turbo");
  EXPECT_EQ(Stored(0).Profile, 2);
}

// The readout of a dragged point uses the tooltip, which must not stay behind the pages afterwards.
TEST_F(FansTest, ABarButtonsTipShowsAfterAPointWasDragged) {
  Press(SCAN_F6);
  Click("Manual");
  DragPoint({50, 70}, {60, 50});
  Press(SCAN_ESC);
  const gui::CView* button = Find(Narrow(driver().engine.strings.OwnString(strings::kFanControlButton)));
  ASSERT_TRUE(button);
  for (const Point at : {Point{512, 400}, button->GetBounds().Center()}) {
    board().Find<board::PointerInput>()->Report(at, PointerCode::kNone);
    Settle();
  }
  const gui::CView& tip = session().runtime().tool_tip().view();
  ASSERT_TRUE(tip.IsVisible());
  const Rect box = tip.GetBounds();
  // A visible tip could still lie behind the page. More than half of its box in the tip's colour
  // shows that it is painted on top.
  EXPECT_GT(PixelsOfColour(box, gui::theme::kHovered.argb), box.width * box.height / 2);
}

// The board finds the least duty at which each fan turns, for the output that drives it, and the manual curves start
// there.
TEST_F(FansTest, OptimizeAllCalibratesEachFanAsItIsDriven) {
  const auto least_duty = [&](size_t fan) {
    return machine().Call([fan] { return LocateProtocol<FAN_CURVE_DATA_PROTOCOL>()->Fans[fan].MinimumDuty; });
  };
  Press(SCAN_F6);
  Click("Manual");
  // This drag stays unapplied. Optimize All must discard it, so the Apply below stores 50.
  DragPoint({50, 70}, {60, 50});
  Click("CHA1 FAN");
  Click("DC");
  Click("Optimize All");
  Click("CPU FAN");
  Click("Apply");
  EXPECT_EQ(Stored(0).MiddleTemperature[0], 50) << "a drag outlasted Optimize All";
  EXPECT_THAT(machine().variables().Get(kFanCalibrateData), testing::Optional(ElementsAre(15, 19, 20)));
  // Three flags of four bytes, low byte first: 2, 1, 2. The 1 belongs to the fan that was set to
  // DC.
  const ByteVector flags = machine().variables().Get(kFanCalibrateFlag).value();
  ASSERT_EQ(flags.size(), 12U);
  EXPECT_THAT(flags, ElementsAre(2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0));
  EXPECT_EQ(least_duty(0), DutyOfPercent(15));
  EXPECT_EQ(least_duty(1), DutyOfPercent(19));
  EXPECT_EQ(least_duty(2), DutyOfPercent(20));

  // The calibration holds for the DC record only.
  Click("CHA1 FAN");
  Click("PWM");
  EXPECT_EQ(least_duty(1), 51U);
}

TEST_F(FansTest, AfterASaveTheBoardStartsTheFansOnTheSavedCurves) {
  const auto power_on = Chip();
  Press(SCAN_F6);
  Click("CHA2 FAN");
  Click("Silent");
  Click("CHA1 FAN");
  Click("DC");
  Click("Manual");
  DragPoint({50, 70}, {60, 50});
  Click("Apply");
  Click("CPU FAN");
  Click("Turbo");
  const auto applied = Chip();
  // Without a difference from the state at power-on, the comparison after the restart would prove
  // nothing.
  ASSERT_NE(applied, power_on);
  Press(SCAN_ESC);
  Press(SCAN_F10);
  Type(u"\r");
  ASSERT_EQ(machine().reset_type(), EfiResetCold);

  // The fan page is not opened after the restart, so the registers show what the start itself
  // wrote from the saved settings.
  EnterSetup();
  EXPECT_EQ(Chip(), applied);
}

// The Monitor tab, F5 and F2 change the working copy without the fan page.
TEST_F(FansTest, SettingsChangedElsewhereReachTheChipAsApplyWritesThem) {
  Press(SCAN_F6);
  Click("CHA2 FAN");
  Click("Turbo");
  const auto turbo = Chip();
  Click("Standard");
  const auto standard = Chip();
  ASSERT_NE(turbo, standard);
  Press(SCAN_ESC);

  ChooseOnMonitorForm(2, 2);
  EXPECT_EQ(Chip(), turbo);
  Press(SCAN_F5);
  Type(u"\r");
  EXPECT_EQ(Chip(), standard);
  // Back to Turbo, so that F2 has something to change.
  ChooseOnMonitorForm(2, 2);
  Press(SCAN_F2);
  Type(u"\r");
  EXPECT_EQ(Chip(), standard);
}

}  // namespace
}  // namespace vantrel::app
