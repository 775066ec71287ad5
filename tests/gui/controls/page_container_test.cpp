/*
 * Checks how page containers pass the focus among their children and to the pages around them, and
 * how they tick, slide and fade. Keys go in through the simulated keyboard or OnKey; the results
 * are read from the focused control and from the events that the fixture has heard. Those events
 * pile up until they are taken, so some tests drain them before the part that matters.
 */
#include "gui/containers/page_container.h"

#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/controls/button_control.h"
#include "tests/support/control_test.h"

namespace vantrel::gui {
namespace {

constexpr Rect kSomewhere{100, 50, 200, 100};

class PageContainer : public ControlTest {
 protected:
  // Buttons go into the inner view of the page. They all share one place, so only their order can
  // decide where a key leads.
  CButtonControl& AddButton(CControl& page) { return Add<CButtonControl>(*page.GetInnerView(), {0, 0, 80, 32}); }
  bool TransitionDone() { return runtime().transitions().PageTransitionDone(); }
};

// The region sits between two buttons of the outer page, which shows whether a key wraps inside it
// or leaves it. The greyed and hidden buttons between first and last must be passed over: Left
// from last reaches first in every mode.
TEST_F(PageContainer, EachModeStepsWrapsOrLeaves) {
  auto& page = Add<CPageContainer>(content(), kSomewhere);
  auto& before = AddButton(page);
  auto& region = Add<CPageContainer>(page.view(), kSomewhere);
  auto& first = AddButton(region);
  AddButton(region).SetEnableState(EnableState::kDisabled);
  AddButton(region).SetEnableState(EnableState::kHidden);
  auto& last = AddButton(region);
  auto& after = AddButton(page);

  // Where the focus goes from the region's last button.
  using enum PageNavigation;
  const struct {
    PageNavigation mode;
    std::array<CControl*, 5> left_right_up_down_tab;
  } cases[] = {
      {kWrap, {&first, &first, &first, &first, &last}},
      {kLeaveAtEnds, {&first, &after, &first, &after, &last}},
      {kRow, {&first, &after, &last, &last, &first}},
      {kWrapLeaveDown, {&first, &first, &last, &after, &last}},
      {kWrapLeaveUp, {&first, &first, &before, &last, &last}},
      {kWrapLeaveUpDown, {&first, &first, &before, &after, &last}},
      {kClosedRow, {&first, &last, &last, &last, &last}},
  };
  const sim::Key keys[] = {SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN, u'\t'};
  for (const auto& c : cases) {
    region.ApplyProperties(MakeStyle(prop::kNavigation(c.mode)));
    for (size_t i = 0; i < std::size(keys); ++i) {
      // Each key starts from the same button, whatever the previous one did.
      Focus(last);
      Press(keys[i]);
      EXPECT_EQ(Focused(), c.left_right_up_down_tab[i]) << "mode " << static_cast<int>(c.mode) << ", key " << i;
    }
  }

  Focus(after);
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), &before) << "the outermost page wraps";
  // Down from before enters the region at last, its latest focus, and not at first.
  Press(SCAN_DOWN);
  EXPECT_EQ(Focused(), &last) << "a region remembers its focus";
}

TEST_F(PageContainer, KeysFollowTheFocusOrderOrGoToTheOwner) {
  auto& page = Add<CPageContainer>(content(), kSomewhere);
  auto& first = AddButton(page);
  auto& last = AddButton(Add<CPageContainer>(page.view(), kSomewhere));
  // The last button lies in a nested page, so End has to look through the inner pages as well. The
  // next step wraps to the first button.
  EXPECT_TRUE(page.OnKey(KeyAction::kEnd));
  EXPECT_EQ(Focused(), &last);
  EXPECT_TRUE(page.OnKey(KeyAction::kNext));
  EXPECT_EQ(Focused(), &first);

  // Drops what the focus changes above have reported, so that exactly the two unused keys remain.
  TakeCodes();
  Press(SCAN_ESC);
  Press(u'a');
  const auto events = TakeEvents();
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].key.action, KeyAction::kEscape);
  EXPECT_EQ(events[1].key.character, u'a');
}

TEST_F(PageContainer, SetupPageReportsTheFocusAndGivesSidewaysKeysToItsTabs) {
  auto& page = Add<CVantrelSetupPageContainer>(content(), kSomewhere);
  auto& tabs = Add<CHorizontalListContainer>(page.view(), kSomewhere);
  auto& first_tab = AddButton(tabs);
  auto& second_tab = AddButton(tabs);
  auto& row = AddButton(Add<CPageContainer>(page.view(), kSomewhere));
  Focus(first_tab);
  EXPECT_THAT(TakeCodes(), testing::Not(testing::Contains(Heard::kFocusRemembered)));

  Focus(row);
  EXPECT_THAT(TakeEvents(), testing::Contains(testing::Field(&HeardEvent::control, &row)));
  // The focus is in the row, yet Right moves on from the tab that was focused last. Focusing a tab
  // itself is not remembered.
  Press(SCAN_RIGHT);
  EXPECT_EQ(Focused(), &second_tab);
}

TEST_F(PageContainer, TicksUntilItIsRemoved) {
  auto& page = Add<CPageContainer>(content(), kSomewhere, prop::kTickPeriod(5));
  // Setting the period again must replace the timer. A second one beside it would give four ticks
  // instead of two.
  page.ApplyProperties(MakeStyle(prop::kTickPeriod(5)));
  RunFor(1200);
  page.view().RemoveFromParent();
  RunFor(1000);
  EXPECT_THAT(TakeCodes(), testing::ElementsAre(Heard::kTick, Heard::kTick));
}

TEST_F(PageContainer, SlidesHomeAndFadesOut) {
  auto& page = Add<CPageContainer>(content(), kSomewhere);
  page.StartScrollAnimation();
  RunFor(200);
  EXPECT_GT(page.view().GetX(), kSomewhere.x);
  EXPECT_FALSE(TransitionDone());
  // Restarting in mid-slide must still end at the original frame, not at the place the page had
  // reached.
  page.StartScrollAnimation();
  FinishAnimations();
  EXPECT_EQ(page.view().GetFrame(), kSomewhere);
  EXPECT_TRUE(TransitionDone());

  page.SetFadeOut(true);
  page.StartScrollAnimation();
  RunFor(300);
  EXPECT_LT(page.view().GetAlpha(), 200);
  FinishAnimations();
  EXPECT_FALSE(page.view().IsVisible());
  // The page ends hidden but opaque, so it would not be invisible when shown again.
  EXPECT_EQ(page.view().GetAlpha(), kOpaque);
}

// A removed page can no longer finish its animation, so the removal itself must end the
// transition; otherwise TransitionDone would stay false.
TEST_F(PageContainer, RemovalInMidTransitionDoesNotFreezeTheRefresh) {
  auto& page = Add<CPageContainer>(content(), kSomewhere);
  page.StartScrollAnimation();
  page.view().RemoveFromParent();
  Settle();
  EXPECT_TRUE(TransitionDone());
}

}  // namespace
}  // namespace vantrel::gui
