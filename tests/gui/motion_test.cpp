// Timers, deferred calls, animations, drags and glides, on the virtual clock.

#include "gui/motion/kinetic_scroller.h"
#include "gui/motion/resize_tracker.h"
#include "gui/runtime/clock.h"
#include "platform/result.h"
#include "tests/gui/probe.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

using testing::ElementsAre;

class MotionTest : public GuiTest {
 protected:
  MotionTest() : GuiTest({320, 240}) {
    grip.on_event = [this](const std::string& event) {
      if (event == "down") begin();
      if (event == "up") scroller.End();
    };
  }

  // Moves upwards at about 1000 pixels a second, and lets go.
  void Throw(int moves) {
    Point at{50, 200};
    HoldAt(at);
    for (int i = 0; i < moves; ++i) {
      const uint64_t start = machine().now_ms();
      at.y -= 20;
      HoldAt(at);
      RunFor(start + 20 - machine().now_ms());
    }
    MoveTo(at);
  }

  EventLog log;
  Probe& grip = content().Add<Probe>("grip", Rect{0, 0, 320, 240}, log);
  CView& view = AddBox(content(), {0, 0, 10, 10}, kWhite);
  CKineticScroller scroller{view, Axes::kY};
  std::function<void()> begin = [this] { scroller.Begin(); };
};

TEST_F(MotionTest, TimersCatchUpAndEndWithTheirOwner) {
  int fast = 0;
  int slow = 0;
  CTimer fast_timer(view, [&] { ++fast; });
  CTimer slow_timer(content(), [&] { ++slow; });
  fast_timer.Start(1);
  slow_timer.Start(10);
  InLoop([] { IgnoreStatus(BootServices().Stall(350'000), "a stall only lets the timers run"); });
  EXPECT_EQ(fast, 3);
  RunFor(700);
  EXPECT_THAT((std::array{fast, slow}), ElementsAre(10, 1));
  view.RemoveFromParent();
  RunFor(1000);
  EXPECT_THAT((std::array{fast, slow}), ElementsAre(10, 2));
}

TEST_F(MotionTest, TheClockKeepsTimeThoughAStallOfItsMeasurementRunsLate) {
  // Any one of the measured stalls; a quarter of a second late on a millisecond.
  for (const size_t late : {1, 3, 5}) {
    SCOPED_TRACE(late);
    machine().processor().late_stalls().Arm(late);
    uint64_t measured = 0;
    InLoop([&] {
      const CClock clock;
      const uint64_t start = clock.Milliseconds();
      EXPECT_EQ(BootServices().Stall(400'000), EFI_SUCCESS);
      measured = clock.Milliseconds() - start;
    });
    EXPECT_TRUE(machine().processor().late_stalls().struck());
    EXPECT_NEAR(static_cast<double>(measured), 400, 2);
  }
}

TEST_F(MotionTest, DeferredCallsChainWithinAPassButCannotHangIt) {
  std::string order;
  CDeferredCall first(view, [&] { order += '1'; });
  CDeferredCall third(view, [&] { order += '3'; });
  CDeferredCall second(view, [&] { order += '2'; });
  CDeferredCall starter(view, [&] { second.Post(); });
  first.Post();
  third.Post();
  starter.Post();
  runtime().updates().Process();
  EXPECT_EQ(order, "231");

  CDeferredCall restless(view, [&] { restless.Post(); });
  restless.Post();
  Click({50, 50});
  EXPECT_EQ(log.back(), "grip click");
}

TEST_F(MotionTest, AnimationsFollowTheirEasing) {
  const struct {
    Easing easing;
    bool reverse;
    double after_a_quarter;
    double at_half_time;
  } cases[] = {{EaseLinear, false, 0.25, 0.5},
               {EaseLinear, true, 0.75, 0.5},
               {EaseOutQuadratic, false, 0.4375, 0.75},
               {EaseInCubic, false, 0.0156, 0.125}};
  for (const auto& test : cases) {
    double share = 0;
    int ends = 0;
    CAnimation animation(view, 400, test.easing);
    animation.on_step = [&](double value) { share = value; };
    animation.on_end = [&] { ++ends; };
    animation.SetReverse(test.reverse);
    animation.Start();
    RunFor(100);
    EXPECT_NEAR(share, test.after_a_quarter, 0.01);
    animation.Stop();
    RunFor(1000);
    animation.Resume();
    RunFor(100);
    EXPECT_NEAR(share, test.at_half_time, 0.01);
    RunFor(300);
    EXPECT_EQ(share, 1);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(MotionTest, APacedAnimationStepsOnceAFrameAndStillEnds) {
  std::vector<uint64_t> steps;
  double share = 0;
  CAnimation animation(view, 100, EaseInCubic);
  animation.SetFrameInterval(17);
  animation.on_step = [&](double value) {
    steps.push_back(machine().now_ms());
    share = value;
  };
  animation.Start();
  const uint64_t start = machine().now_ms();
  RunFor(200);
  ASSERT_EQ(share, 1);
  // Six frames: five paced ones and the last, which comes when the time is up however soon after the one before.
  EXPECT_EQ(steps.size(), 6);
  EXPECT_GE(steps.front() - start, 17);
  for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_GE(steps[i] - steps[i - 1], 17) << i;
  EXPECT_GE(steps.back() - start, 100);
}

TEST_F(MotionTest, ARepeatingAnimationRunsUntilItsOwnerGoes) {
  double share = 0;
  CAnimation animation(view, 400);
  animation.on_step = [&](double value) { share = value; };
  animation.SetRepeat(CAnimation::Repeat::kBackAndForth);
  animation.Start();
  RunFor(500);
  EXPECT_NEAR(share, 0.75, 0.01);
  view.RemoveFromParent();
  Settle();
  EXPECT_FALSE(runtime().animations().IsActive());
}

TEST_F(MotionTest, GlidesCoverTheirDistance) {
  const struct {
    int start;
    int velocity;
    int snap;
    int end;
    double milliseconds;
  } cases[] = {{0, 1400, 0, 700, 1000},   {0, 140, 0, 7, 500},       {0, -2800, 0, -2800, 2000},
               {142, 140, 100, 100, 500}, {143, 140, 100, 200, 500}, {-142, -140, 100, -100, 500}};
  for (const auto& test : cases) {
    view.SetY(test.start);
    scroller.SetSnapStep({0, test.snap});
    const uint64_t start = machine().now_ms();
    scroller.Fling({100, test.velocity});
    FinishAnimations();
    EXPECT_EQ(view.GetPosition(), (Point{0, test.end}));
    EXPECT_NEAR(machine().now_ms() - start, test.milliseconds, 5);
  }
}

TEST_F(MotionTest, OnlyAThrowGlides) {
  Throw(4);
  EXPECT_FALSE(scroller.IsGliding());
  EXPECT_EQ(view.GetY(), -80);

  Throw(7);
  FinishAnimations();
  EXPECT_NEAR(view.GetY(), -80 - 140 - 357, 15);

  // Content that is one pixel too tall.
  view.SetY(0);
  scroller.limits().y = {-1, 0};
  Throw(7);
  FinishAnimations();
  EXPECT_EQ(view.GetY(), -1);
}

TEST_F(MotionTest, AThumbDragMovesTheContentTheOtherWay) {
  begin = [&] { scroller.BeginThumbDrag(3); };
  Throw(7);
  EXPECT_FALSE(scroller.IsGliding());
  EXPECT_EQ(view.GetY(), 420);
}

TEST_F(MotionTest, ResizesWithinItsLimits) {
  CResizeTracker tracker(view);
  tracker.limits().x = {5, 40};
  begin = [&] { tracker.Begin(); };
  Drag({50, 50}, {150, 70});
  EXPECT_EQ(view.GetSize(), (Size{40, 30}));
}

TEST_F(MotionTest, ADragEndsWhenThePressedViewIsGone) {
  HoldAt({50, 50});
  grip.view().RemoveFromParent();
  HoldAt({50, 60});
  MoveTo({50, 60});
  MoveTo({50, 100});
  EXPECT_FALSE(scroller.IsDragging());
  EXPECT_EQ(view.GetY(), 10);
}

}  // namespace
}  // namespace vantrel::gui
