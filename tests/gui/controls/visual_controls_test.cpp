/*
 * Tests the controls that are mainly drawn or dragged: reorder lists, fan curves, the clock, the
 * date and time editors, progress bars and pictures. Pointer and keyboard input is simulated and
 * time is moved on by hand; the results are read from positions, pixels, labels and the events
 * heard. Taking the events empties the record, so each check covers what has happened since the
 * one before. A gallery compares the whole with a stored screen.
 */
#include "gui/charts/fan_curve_container.h"
#include "gui/charts/fan_curve_graph_control.h"
#include "gui/charts/fan_plot.h"
#include "gui/containers/reorder_list_container.h"
#include "gui/containers/scroll_reorder_list_container.h"
#include "gui/controls/animated_image_control.h"
#include "gui/controls/clock_control.h"
#include "gui/controls/date_time_control.h"
#include "gui/controls/image_button_control.h"
#include "gui/controls/image_control.h"
#include "gui/controls/progress_control.h"
#include "gui/controls/state_image_button_control.h"
#include "platform/format.h"
#include "resources/picture_ids.h"
#include "tests/support/control_test.h"

namespace vantrel::gui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One second before the end of a long month, so that a single step forces a field to wrap or the
// day to be cut.
constexpr EFI_TIME kEndOfJanuary{.Year = 2023, .Month = 1, .Day = 31, .Hour = 23, .Minute = 59, .Second = 59};
// The X positions come first, then the Y positions, both for the top left corners of the handles.
// Y grows downwards.
constexpr FAN_CURVE kCurve{{50, 99, 198, 297, 396}, {220, 190, 150, 80, 20}};
constexpr auto kPointPictures =
    MakeStyle(prop::kImage.normal(pictures::kChartPoint), prop::kImage.hover(pictures::kChartPointHover),
              prop::kImage.focus(pictures::kChartPointFocus));

class VisualControlsTest : public ControlTest {
 protected:
  CFanCurveContainer& AddChart(Point at) {
    const FAN_CURVE_RECORD record{.Standard = kCurve, .Manual = kCurve};
    auto& chart = Add<CFanCurveContainer>(content(), Rect::At(at, {515, 266}), prop::kFanCurve(&record));
    // The chart takes its handles from its inner view, one per point and in the order of the
    // points. They are added before the mode is set.
    for (size_t i = 0; i < FAN_CURVE::kPoints; ++i) {
      Add<CImageButtonControl>(*chart.GetInnerView(), {kCurve.X[i], kCurve.Y[i], 21, 21}, kPointPictures);
    }
    chart.SetCurveMode(FanProfile::kManual);
    return chart;
  }

  // The pointers stay in the order of creation, so after a drop items[1] is still the same item
  // though its place has changed.
  std::vector<CControl*> AddItems(CControl& list, int count, Size size) {
    std::vector<CControl*> items;
    for (int i = 0; i < count; ++i) {
      auto& item = Add<CButtonControl>(*list.GetInnerView(), Rect::At({}, size));
      item.SetButtonText(Format(u"Item %d", i));
      // Keeps the items' own events out of the record, which then holds only those of the list.
      Unlisten(item);
      items.push_back(&item);
    }
    // Positions are valid only after the layout has run.
    Settle();
    return items;
  }

  template <typename Control>
  Control& AddDateOrTime(Point at) {
    auto& control = Add<Control>(content(), Rect::At(at, {144, 32}), prop::kFocusable(true));
    control.BindValue(kEndOfJanuary);
    return control;
  }

  // Takes hold at the centre, using screen bounds because the pointer works in screen coordinates.
  void DragBy(const CView& view, Point offset) { Drag(view.GetBounds().Center(), view.GetBounds().Center() + offset); }
};

TEST_F(VisualControlsTest, DropReportsEveryIdOfALongList) {
  auto& list = Add<CScrollReorderListContainer>(content(), {20, 20, 200, 200}, prop::kSpacing(4));
  const auto items = AddItems(list, 12, {200, 36});
  // The ids name the items in their present order and do not move them: items[1] stays second and
  // gets id 0.
  list.BindValue(ItemOrder{7, 0, 3, 1, 2, 4, 5, 6, 8, 9, 10, 11});

  // Rows are 36 high with a gap of 4, so 10 down is too little to pass a neighbour. The item
  // returns to 40, and the sideways part is ignored.
  DragBy(items[1]->view(), {30, 10});
  EXPECT_EQ(items[1]->view().GetPosition(), (Point{0, 40}));
  TakeEvents();

  DragBy(items[1]->view(), {0, 30});
  const auto events = TakeEvents();
  ASSERT_EQ(events.size(), 1U);
  // Id 0 has changed places with id 3, and the report carries all twelve ids, not just those in
  // view.
  EXPECT_THAT(std::get<ItemOrder>(events[0].value), ElementsAre(7, 3, 0, 1, 2, 4, 5, 6, 8, 9, 10, 11));
  EXPECT_EQ(items[1]->view().GetY(), 80);

  Focus(*items[0]);
  // Follows the new order on screen, in which items[2] comes directly after items[0].
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), items[2]);
  Press(SCAN_END);
  FinishAnimations();
  // Twelve rows take 476 in a list 200 high, so the last can be seen only if the list scrolled
  // along with the focus.
  EXPECT_TRUE(list.view().GetBounds().Contains(items[11]->view().GetBounds()));
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(VisualControlsTest, GridWrapsAndItsFocusOrderFollowsADrop) {
  // Three items and two gaps take 320 of the 330, so the fourth starts a new row at 40 + 5.
  auto& grid = Add<CReorderListContainer>(content(), {20, 20, 330, 200}, prop::kColumnGap(10), prop::kRowGap(5));
  const auto items = AddItems(grid, 4, {100, 40});
  EXPECT_EQ(items[3]->view().GetPosition(), (Point{0, 45}));
  // Let go far beyond the right edge, the item still lands in the last place of its own row, at
  // 220.
  DragBy(items[0]->view(), {600, 0});
  EXPECT_EQ(items[0]->view().GetPosition(), (Point{220, 0}));
  Focus(*items[2]);
  Press(SCAN_RIGHT);
  EXPECT_EQ(Focused(), items[0]);
}

// Sideways a point is stopped by its neighbours: point 1 halts at 173, which is 25 before point 2,
// but may reach the 50 of point 0. Vertically it pushes them, so that Y never increases from left
// to right: lifting point 2 to 20 takes point 3 along, and lowering it to 220 takes points 0 and
// 1.
TEST_F(VisualControlsTest, FanPointsStopPushAndAreRestored) {
  auto& chart = AddChart({100, 100});
  const struct {
    size_t point;
    Point by;
    FAN_CURVE expected;
  } cases[] = {
      {1, {150, 0}, {{50, 173, 198, 297, 396}, kCurve.Y}}, {1, {-90, 0}, {{50, 50, 198, 297, 396}, kCurve.Y}},
      {3, {150, 0}, {{50, 99, 198, 396, 396}, kCurve.Y}},  {2, {0, -200}, {kCurve.X, {220, 190, 20, 20, 20}}},
      {2, {0, 200}, {kCurve.X, {220, 220, 220, 80, 20}}},
  };
  for (const auto& [point, by, expected] : cases) {
    // The chart starts at 100 and a handle is 21 wide, so adding 110 gives the centre of the
    // handle.
    const Point handle{110 + kCurve.X[point], 110 + kCurve.Y[point]};
    Drag(handle, handle + by);
    EXPECT_EQ(chart.GetPointPositions().X, expected.X);
    EXPECT_EQ(chart.GetPointPositions().Y, expected.Y);
    EXPECT_TRUE(chart.IsChanged());
    EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kPointsMoved));
    // Brings back the original curve, so each case starts from the same points.
    chart.RestorePoints();
    EXPECT_EQ(chart.GetPointPositions(), kCurve);
    EXPECT_FALSE(chart.IsChanged());
  }
  chart.SetCurveMode(FanProfile::kStandard);
  // Starts at the centre of point 1, which would move in manual mode; the standard curve cannot be
  // dragged.
  Drag({209, 300}, {220, 280});
  EXPECT_THAT(TakeCodes(), IsEmpty());
}

TEST_F(VisualControlsTest, ClockRollsIntoTheNewYearAndReportsOnce) {
  // Set before the clock control is created, so its first text already comes from this time.
  EXPECT_EQ(machine().clock().Set({.Year = 2023, .Month = 12, .Day = 31, .Hour = 23, .Minute = 59, .Second = 59}),
            EFI_SUCCESS);
  auto& clock = Add<CClockControl>(content(), {20, 20, 176, 48});
  EXPECT_EQ(clock.date_label().GetText(), u"12/31/2023");
  RunFor(1200);
  EXPECT_EQ(clock.date_label().GetText(), u"01/01/2024");
  EXPECT_EQ(clock.weekday_label().GetText(), u"Monday");
  EXPECT_EQ(clock.time_label().GetText(), u"00:00");
  Click(clock.button().view());
  // The turn of the year changed every label but reported nothing; the single event comes from the
  // click.
  EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kActivate));
}

// Enter opens the editor, Right moves from the day to the month, Up turns January into February,
// and the second Enter commits. The 31st becomes the 28th, while the hour, which the editor does
// not show, stays 23.
TEST_F(VisualControlsTest, DateEditorCommitsOnlyDatesThatExist) {
  auto& date = AddDateOrTime<CDateControl>({20, 20});
  Focus(date);
  for (const sim::Key key : {sim::Key(u'\r'), sim::Key(SCAN_RIGHT), sim::Key(SCAN_UP), sim::Key(u'\r')}) Press(key);
  EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kEditorOpened, Heard::kChange, Heard::kEditorClosed));
  const auto& time = std::get<EFI_TIME>(date.GetValue());
  EXPECT_THAT((std::array<int, 3>{time.Month, time.Day, time.Hour}), ElementsAre(2, 28, 23));
  EXPECT_EQ(Focused(), &date);
  EXPECT_EQ(date.view().GetHeight(), 32);
}

TEST_F(VisualControlsTest, EveryWayOutOfTheEditorResumesTheRefresh) {
  auto& time = AddDateOrTime<CTimeControl>({20, 20});
  auto& other = AddDateOrTime<CDateControl>({400, 20});
  // Disabling has to be the last exit, because the control stays disabled and the next pass could
  // not open it.
  const std::function<void()> exits[] = {[&] { Press(SCAN_ESC); },
                                         [&] {
                                           Click({700, 500});
                                         },
                                         [&] { Focus(other); }, [&] { time.SetEnableState(EnableState::kDisabled); }};
  for (const auto& leave : exits) {
    Click(time.view());
    Press(SCAN_UP);
    EXPECT_EQ(time.editor().fields().GetText(0), u"00");
    leave();
    Settle();
    // No change is among the events: each of these exits drops the stepped hour and leaves the 23
    // in place.
    EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kEditorOpened, Heard::kEditorClosed));
    EXPECT_EQ(std::get<EFI_TIME>(time.GetValue()).Hour, 23);
  }
}

TEST_F(VisualControlsTest, TheEditorsButtonsCommitOrCancelAndLeftWrapsToTheYear) {
  auto& date = AddDateOrTime<CDateControl>({20, 20});
  const auto button = [&](TextView title) -> const CView& {
    // Every part of the editor is a button; the fields only look like ones.
    for (const CView& part : date.editor().view().Children()) {
      if (static_cast<const CButtonControl*>(ControlOf(&part))->label().GetText() == title) return part;
    }
    ADD_FAILURE() << "no button";
    return date.view();
  };
  // Cancel goes first because it leaves the year at 2023, so both passes step from there to 2024.
  for (const TextView title : {u"Cancel", u"Set"}) {
    Focus(date);
    for (const sim::Key key : {sim::Key(u'\r'), sim::Key(SCAN_LEFT), sim::Key(SCAN_UP)}) Press(key);
    EXPECT_EQ(date.editor().fields().GetText(2), u"2024");
    Click(button(title));
    const auto events = TakeEvents();
    ASSERT_EQ(events.size(), 3U);
    const bool set = title == u"Set";
    // Cancel is heard as an activation without a date, Set as a change that carries one.
    EXPECT_EQ(events[1].what, set ? Heard::kChange : Heard::kActivate);
    EXPECT_EQ(events[2].what, Heard::kEditorClosed);
    EXPECT_EQ(std::holds_alternative<EFI_TIME>(events[1].value), set);
    EXPECT_EQ(std::get<EFI_TIME>(date.GetValue()).Year, set ? 2024 : 2023);
    EXPECT_FALSE(date.editor().IsOpen());
  }
}

// The track is two narrower than the control, thus 100. A total of zero means per cent, fractions
// are rounded down, and a value above its total fills the track. The last pair would overflow if
// it were multiplied in 32 bits.
TEST_F(VisualControlsTest, ProgressStaysInItsTrack) {
  auto& bar = Add<CProgressControl>(content(), {0, 0, 102, 16});
  const std::pair<Progress, int> cases[] = {{{50, 0}, 50}, {{1, 3}, 33}, {{150, 100}, 100}, {{1U << 30, 1U << 31}, 50}};
  for (const auto& [progress, width] : cases) {
    bar.BindValue(progress);
    EXPECT_EQ(bar.GetBarWidth(), width);
  }
}

TEST_F(VisualControlsTest, HoverPictureLeavesWithThePointerAndAGreyedButtonIsDeaf) {
  Add<CImageButtonControl>(content(), {20, 20, 21, 21}, kPointPictures);
  // The centre of the picture, where hover and normal pictures differ in colour.
  MoveTo({30, 30});
  EXPECT_EQ(ColourAt({30, 30}), theme::kAccent);
  MoveTo({300, 300});
  EXPECT_EQ(ColourAt({30, 30}), theme::kGround);

  auto& button = Add<CStateImageButtonControl>(content(), {60, 20, 21, 21}, kPointPictures, prop::kFocusable(true));
  // The button has the focus when it is disabled; only the first Enter may count.
  Focus(button);
  Press(u'\r');
  button.SetEnableState(EnableState::kDisabled);
  Press(u'\r');
  EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kActivate));
}

TEST_F(VisualControlsTest, PicturesTurnAndARestartedTransitionEndsAtHome) {
  auto& fan = Add<CImageControl>(content(), {0, 0, 31, 31});
  fan.SetAnimationStyle(AnimationStyle::kCrawlingPace);
  fan.RunAnimation(true);
  RunFor(3750);
  EXPECT_EQ(fan.GetShownImageId(), pictures::kFanFast1);
  fan.RunAnimation(false);

  auto& image = Add<CAnimatedImageControl>(content(), {60, 20, 21, 21}, kPointPictures);
  image.SetImageId(pictures::kChartPointHover);
  image.StartTransition();
  RunFor(100);
  // A restart after 100 must not leave the picture displaced or half blended: its centre at 70, 30
  // ends in the colour of the new picture.
  image.StartTransition();
  FinishAnimations();
  EXPECT_EQ(ColourAt({70, 30}), theme::kAccent);
}

TEST_F(VisualControlsTest, Gallery) {
  // Each look gets a column 200 wide; x has to be advanced at the end of the body.
  for (int x = 24; const Look look : kAllLooks) {
    ShowLook(Add<CClockControl>(content(), {x, 16, 176, 48}), look);
    ShowLook(AddDateOrTime<CDateControl>({x, 80}), look);
    ShowLook(Add<CImageButtonControl>(content(), {x, 128, 21, 21}, kPointPictures), look);
    ShowLook(Add<CStateImageButtonControl>(content(), {x + 32, 128, 21, 21}, kPointPictures), look);
    Add<CImageTextButtonControl>(content(), {x + 64, 126, 80, 24}, prop::kBackground.normal(theme::kPanel))
        .BindValue(u"1.205 V");
    auto& bar = Add<CProgressControl>(content(), {x, 168, 176, 16});
    // Using x as the value gives each column a different fill.
    bar.BindValue(Progress{static_cast<uint32_t>(x), 800});
    ShowLook(bar, look);
    x += 200;
  }
  AddChart({14, 200}).SetCurveMode(FanProfile::kStandard);
  AddChart({14, 480}).SetFanStop(true);

  // A graph without a maximum draws nothing, but must not divide by it.
  Add<CFanCurveGraphControl>(content(), {0, 0, 8, 8}).AppendSample(1);
  auto& history = Add<CFanCurveGraphControl>(content(), {560, 210, 200, 80}, prop::kGraphMaximum(100));
  // A zigzag that climbs slowly between 43 and 88, below the maximum of 100.
  for (int i = 0; i < 200; ++i) history.AppendSample(40 + std::abs(i % 60 - 30) + i / 10);
  const FAN_CURVE_RECORD small{.Standard = {{20, 60, 100, 150, 180}, {100, 90, 60, 10, 0}}};
  Add<CFanCurveGraphControl>(content(), {780, 200, 220, 130}, prop::kGraphFace(GraphFace::kFanCurve),
                             prop::kFanCurve(&small), prop::kPlotX(10), prop::kPlotY(10));
  Add<CImageControl>(content(), {560, 304, 31, 31});
  Add<CImageControl>(content(), {608, 304, 31, 31}).SetImageId(pictures::kFanStill);
  // Five rows take 232 in a height of 136, so the list has something to scroll.
  AddItems(Add<CScrollReorderListContainer>(content(), {790, 360, 200, 136}, prop::kSpacing(8)), 5, {200, 40});
  AddDateOrTime<CDateControl>({560, 360}).Activate();
  // The centre of point 2 in the lower chart: 14 + 10 + 198 and 480 + 10 + 150. The pointer then
  // moves on without letting go, which shows the chart in mid-drag.
  HoldAt({222, 640});
  HoldAt({260, 600});
  ExpectScreen("visual_controls");
}

}  // namespace

}  // namespace vantrel::gui
