#include "app/board/overview_texts.h"
#include "app/board/working_byte.h"
#include "board/main_forms_ids.h"
#include "board/sensors.h"
#include "engine/values/order.h"
#include "gui/charts/fan_curve_graph_control.h"
#include "platform/board_settings.h"
#include "platform/byte_writer.h"
#include "platform/format.h"
#include "resources/string_ids.h"
#include "tests/simulator/hii/hii.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using engine::Order;
using testing::Contains;

class EasyPageTest : public SetupTest {
 protected:
  static constexpr uint16_t kHidden = 2;

  Order AddTwelveOptions() {
    Order order;
    for (uint16_t number = 0; number < 12; ++number) {
      const DevicePath path = DevicePath().AppendFile(Format(u"\\%d.efi", number));
      ByteWriter option;
      option.U32(number == kHidden ? 9 : 1)
          .U16(path.size())
          .TerminatedText(Format(u"Disk %d", number))
          .Append(path.bytes());
      machine().variables().Set({Format(u"Boot%04X", number).c_str(), EFI_GLOBAL_VARIABLE}, option.bytes());
      order.push_back(number);
    }
    machine().variables().Set(engine::kBootOrder, ElementBytes(order));
    return order;
  }
  Order StoredOrder() { return engine::ParseOrder(machine().variables().Get(engine::kBootOrder).value()); }

  void DragDownOneRow(std::string_view text) {
    const gui::CView* row = Find(text);
    ASSERT_TRUE(row);
    const Point start = row->GetAbsolutePosition() + Point{4, 4};
    const auto report = [this](Point at, PointerCode code) {
      board().Find<board::PointerInput>()->Report(at, code);
      Settle();
    };
    report(start, PointerCode::kNone);
    for (int moved = 0; moved <= 56; moved += 8) report(start + Point{0, moved}, PointerCode::kLeftButton);
    report(start + Point{0, 56}, PointerCode::kNone);
    Settle(2 * kSlideMs);
  }
  void Save() {
    Press({SCAN_F10});
    Click("Ok");
    ASSERT_EQ(machine().RunToEnd(5000), sim::RunState::kReset);
  }
};

TEST(OverviewTexts, UnitsAndLimits) {
  EXPECT_EQ(GetOverviewText(BoardValue::kRatioThousandths, 40000), u"40x");
  EXPECT_EQ(GetOverviewText(BoardValue::kRatioThousandths, 37050), u"37.05x");
  EXPECT_EQ(GetOverviewText(BoardValue::kCoreMillivolts, 1630), u"1.630 V");
  EXPECT_EQ(GetOverviewText(BoardValue::kCoreMillivolts, 1631), u"\x1B[;42;m1.631 V");
  EXPECT_EQ(GetOverviewText(BoardValue::kRail5Millivolts, 4499), u"\x1B[;42;m4.499 V");
  EXPECT_EQ(GetOverviewText(BoardValue::kCpuDegrees, 85), u"\x1B[;42;m85°C");
}

TEST_F(EasyPageTest, ReadingsFollowTheSensorsAndTheModeReachesTheSettingsOnLeaving) {
  EnterSetup(SetupMode::kEasy);
  board().Find<board::Sensors>()->Force(settings::sensor::kFans[1], 777);
  Settle(6000);
  EXPECT_THAT(Texts(), Contains("777 RPM"));

  const auto boost = [this] {
    return WorkingByte(driver().engine, settings::kOverclocking, settings::kBoostByte).Get();
  };
  Click("Normal");
  EXPECT_THAT(Texts(), Contains("Vantrel Optimal"));
  EXPECT_EQ(boost(), 0);
  Press({SCAN_F7});
  EXPECT_THAT(Texts(), Contains("Hardware Monitor"));
  EXPECT_EQ(boost(), 1);
  EXPECT_TRUE(driver().engine.state.reset_needed);
}

// Setup may stay open for days: a reading writes its string again and takes no new id.
TEST_F(EasyPageTest, LiveValuesRewriteTheirStringsAndUseUpNoIds) {
  EnterSetup(SetupMode::kEasy);
  Press({SCAN_F7});
  Press({SCAN_F7});
  const size_t used = machine().Get<sim::Hii>().strings().new_string_count();
  board().Find<board::Sensors>()->Force(settings::sensor::kFans[1], 777);
  Settle(6000);
  EXPECT_THAT(Texts(), Contains("777 RPM"));
  EXPECT_EQ(driver().engine.strings.OwnString(strings::kEasyChassisFan1Value), u"777 RPM");
  EXPECT_EQ(driver().engine.strings.GetHiiString(driver().engine.strings.own_handle(), strings::kEasyChassisFan1Value,
                                                 "ja-JP"),
            u"777 RPM");
  Press({SCAN_F7});
  board().Find<board::Sensors>()->Force(settings::sensor::kRail5V, 4321);
  Settle(30000);
  EXPECT_THAT(Texts(), Contains("\x1B[;42;m4.321 V"));
  EXPECT_EQ(machine().Get<sim::Hii>().strings().new_string_count(), used);

  // A firmware that refuses to write the string still gets the reading on the screen.
  machine().Get<sim::Hii>().strings().SetString =
      [](EFI_HII_STRING_PROTOCOL*, EFI_HII_HANDLE, EFI_STRING_ID, const char*, const char16_t*, const EFI_FONT_INFO*)
          EFIAPI { return EFI_OUT_OF_RESOURCES; };
  Press({SCAN_F7});
  board().Find<board::Sensors>()->Force(settings::sensor::kFans[1], 888);
  Settle(6000);
  EXPECT_THAT(Texts(), Contains("888 RPM"));
}

// Each sample of the temperature chart stands for one round of the readings, however often the page is drawn.
TEST_F(EasyPageTest, OnlyTheRoundsOfReadingsMoveTheTemperatureChart) {
  EnterSetup(SetupMode::kEasy);
  const gui::CFanCurveGraphControl* chart = nullptr;
  const std::function<void(const gui::CView&)> find = [&](const gui::CView& view) {
    if (const auto* graph = view.ControllerAs<gui::CFanCurveGraphControl>(); graph && !chart) chart = graph;
    for (const gui::CView& child : view.Children()) find(child);
  };
  find(session().navigator().current()->root().view());
  ASSERT_TRUE(chart);
  const auto new_samples = [&] { return std::ranges::count(chart->GetSamples(), 61); };

  board().Find<board::Sensors>()->Force(settings::sensor::kCpuTemperature, 610);
  machine().Call([&] {
    for (int i = 0; i < 10; ++i) session().RefreshCurrentPage();
  });
  EXPECT_EQ(new_samples(), 0);
  // A reading a second, and five of them to a round.
  Settle(6000);
  EXPECT_GT(new_samples(), 0);
}

// The chart draws the processor fan's curve as the settings have it when the page is shown, whoever changed them.
TEST_F(EasyPageTest, TheFanChartFollowsTheSettings) {
  EnterSetup(SetupMode::kEasy);
  const auto chart = [this] {
    Settle(2 * kSlideMs);
    constexpr Rect kPlot{388, 524, 316, 128};
    const auto pixels = machine().display().pixels();
    std::vector<uint32_t> shown;
    for (int y = kPlot.y; y < kPlot.Bottom(); ++y) {
      const auto row = pixels.subspan(y * machine().display().size().width + kPlot.x, kPlot.width);
      shown.insert(shown.end(), row.begin(), row.end());
    }
    return shown;
  };
  const auto standard = chart();
  Press({SCAN_F7});
  const auto& variables = driver().engine.tables.variables();
  const auto fans = std::ranges::find(variables, u"Ventora", &engine::SetupVariable::name) - variables.begin();
  constexpr uint8_t kTurbo = 2;
  driver().engine.values.working().Entry(fans).data()[board::main_forms::store::fans::kCpuFanProfileOffset] = kTurbo;
  Press({SCAN_F7});
  EXPECT_NE(chart(), standard);
  Press({SCAN_F5});
  Click("Ok");
  EXPECT_EQ(chart(), standard);
}

TEST_F(EasyPageTest, TheMemoryProfileIsChosenInTheSettingsBeingEdited) {
  EnterSetup(SetupMode::kEasy);
  const auto tuner = [this] {
    return WorkingByte(driver().engine, settings::kOverclocking,
                       board::main_forms::store::overclocking::kOverclockTunerOffset)
        .Get();
  };
  EXPECT_THAT(Texts(), testing::Not(Contains("DDR4-3600 16-19-19-39")));
  // The selector; the name of the profile beside it reads the same. Its list draws the choices itself.
  constexpr Point kSelector{40, 440};
  Click(kSelector);
  Press({SCAN_UP});
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("DDR4-3600 16-19-19-39"));
  EXPECT_EQ(tuner(), 2);
  Click(kSelector);
  Press({SCAN_DOWN});
  Type(u"\r");
  EXPECT_THAT(Texts(), testing::Not(Contains("DDR4-3600 16-19-19-39")));
  EXPECT_EQ(tuner(), 0);
}

TEST_F(EasyPageTest, SwitchAllGivesTheBootListTheWholeColumnAndBack) {
  EnterSetup(SetupMode::kEasy);
  EXPECT_THAT(Texts(), Contains("Qik System Tuning"));
  const auto top = [this] { return Find("Boot Priority")->GetAbsolutePosition().y; };
  const int collapsed = top();
  Click("Switch all");
  EXPECT_THAT(Texts(), testing::Not(Contains("Qik System Tuning")));
  EXPECT_LT(top(), collapsed);
  Click("Switch all");
  EXPECT_THAT(Texts(), Contains("Qik System Tuning"));
  EXPECT_EQ(top(), collapsed);
}

TEST_F(EasyPageTest, TheBootListIsBackAtItsFirstEntryWhenThePageIsShownOrSwitched) {
  AddTwelveOptions();
  EnterSetup(SetupMode::kEasy);
  // Below the card's title, whose place does not scroll.
  const auto first_entry = [this] {
    Settle(kSlideMs);
    return Find("Disk 0")->GetAbsoluteY() - Find("Boot Priority")->GetAbsoluteY();
  };
  const int at_top = first_entry();
  const auto scroll_to_the_end = [&] {
    Click("Disk 0");
    for (int entry = 0; entry < 10; ++entry) Press({SCAN_DOWN});
    ASSERT_LT(first_entry(), at_top);
  };
  scroll_to_the_end();
  Press({SCAN_F7});
  Press({SCAN_F7});
  EXPECT_EQ(first_entry(), at_top);
  scroll_to_the_end();
  Click("Switch all");
  EXPECT_EQ(first_entry(), at_top);
}

TEST_F(EasyPageTest, ADragPermutesTheShownOptionsUnlessItIsDiscarded) {
  AddTwelveOptions();
  EnterSetup(SetupMode::kEasy);
  Order order = StoredOrder();
  EXPECT_FALSE(Find("Disk 2"));
  DragDownOneRow("Disk 1");
  Press({SCAN_F7});
  Press({SCAN_F2});
  Click("Ok");
  Press({SCAN_F7});
  Save();
  EXPECT_EQ(StoredOrder(), order);

  EnterSetup(SetupMode::kEasy);
  DragDownOneRow("Disk 1");
  Press({SCAN_F10});
  EXPECT_THAT(Texts(),
              testing::IsSupersetOf({"Boot Option #2 [Disk 1]->[Disk 3]", "Boot Option #4 [Disk 3]->[Disk 1]"}));
  Press({SCAN_ESC});
  Save();
  std::iter_swap(std::ranges::find(order, 1), std::ranges::find(order, 3));
  EXPECT_EQ(StoredOrder(), order);
}

// Setup's loop takes one key a pass and drops the rest, so the DELs that were pressed to enter it go in the first pass,
// with any key that was pressed before it. From then on, no moment of the page's entry may lose a key.
TEST_F(EasyPageTest, TheFaqHintShowsWhileThePointerRestsOnItsButtonAndWhenTheButtonIsPressed) {
  EnterSetup(SetupMode::kEasy);
  Settle(kSlideMs);
  const std::string hint = Narrow(driver().engine.strings.OwnString(strings::kFaqHint));
  const gui::CView* caption = Find(Narrow(driver().engine.strings.OwnString(strings::kFaqButton)));
  ASSERT_TRUE(caption);
  const Point on = caption->GetAbsolutePosition() + Point{4, caption->GetHeight() / 2};
  const Point away{512, 400};
  const auto point = [&](Point at) {
    board().Find<board::PointerInput>()->Report(at, PointerCode::kNone);
    Settle();
  };
  EXPECT_FALSE(Find(hint));
  // The card is made on the first visit, and the second shows the same again.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    point(away);
    point(on);
    EXPECT_TRUE(Find(hint));
    EXPECT_TRUE(MatchesFullRepaint());
    point(away);
    EXPECT_FALSE(Find(hint));
  }
  Click(on);
  EXPECT_TRUE(Find(hint));
}

TEST_F(EasyPageTest, FromTheFirstPassOnAKeyPressedDuringTheEntryIsTaken) {
  constexpr int kHeldOverDels = 3;
  // -1: the F7 is pressed with the DELs, before setup has read a key.
  for (const int first_pass_ms : {-1, 0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512}) {
    SCOPED_TRACE(first_pass_ms);
    machine().AllowLeaks();
    machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    StartBootPhase();
    for (int del = 0; del < kHeldOverDels; ++del) machine().Press(SCAN_DELETE);
    if (first_pass_ms < 0) machine().Press(SCAN_F7);
    ASSERT_TRUE(machine().RunUntil([this] { return machine().keyboard().unread_keys() == 0; }));
    if (first_pass_ms >= 0) {
      Settle(first_pass_ms);
      machine().Press(SCAN_F7);
    }
    Settle(kSlideMs);
    EXPECT_EQ(session().navigator().current()->mode(), first_pass_ms < 0 ? SetupMode::kEasy : SetupMode::kAdvanced);
    // The advanced page, made after the easy page's first frame, comes whole, with its readings beside the form.
    if (first_pass_ms >= 0) EXPECT_THAT(Texts(), testing::IsSupersetOf({"Hardware Monitor", "32768 MB"}));
  }
}

}  // namespace
}  // namespace vantrel::app
