// The view tree: geometry, layout and searches.

#include "tests/gui/probe.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

using testing::ElementsAre;
using ViewTest = GuiTest;

// Stacks the visible children from the top down, each below the one before. A child that is hidden
// or excluded is skipped before y grows, so it takes no room.
class Column final : public CLayout {
 public:
  // Adds up over all passes and is never reset, so it measures the total work of the layout.
  int placements = 0;

 private:
  void ArrangeChildren(CView& view) override {
    int y = 0;
    for (CView& child : view.Children()) {
      if (!child.IsVisible() || child.IsExcludedFromLayout()) continue;
      child.SetY(y);
      y += child.GetHeight();
      ++placements;
    }
  }
};

TEST_F(ViewTest, AlignsAndFits) {
  CView& parent = AddBox(content(), {100, 50, 200, 100}, kBlack);
  CView& child = AddBox(parent, {10, 10, 101, 20}, kWhite);
  EXPECT_EQ(child.GetAbsolutePosition(), (Point{110, 60}));
  child.SetMarginY(5);
  child.SetHAlign(Alignment::kCenter);
  child.SetVAlign(Alignment::kEnd);
  // Centred, (200 - 101) / 2 = 49, rounded down. At the end, the margin comes off as well: 100 -
  // 20 - 5 = 75.
  EXPECT_EQ(child.GetPosition(), (Point{49, 75}));
  parent.SetSize({301, 50});
  // The alignments are kept and applied again when the parent changes: (301 - 101) / 2 = 100, and
  // 50 - 20 - 5 = 25.
  EXPECT_EQ(child.GetPosition(), (Point{100, 25}));

  CView& fitted = content().AddChild();
  fitted.SetAutoSize(true);
  AddBox(fitted, {0, 0, 50, 20}, kWhite);
  CView& last = AddBox(fitted, {60, 30, 40, 10}, kWhite);
  // The size reaches to the furthest edges of the children: 60 + 40 across and 30 + 10 down.
  EXPECT_EQ(fitted.GetSize(), (Size{100, 40}));

  // Each growth pushes the child further out; that must not go on for ever.
  fitted.SetFitInsets(4, 4);
  last.SetHAlign(Alignment::kEnd);
  last.SetWidth(45);
  EXPECT_LT(fitted.GetWidth(), 200);
}

TEST_F(ViewTest, LayoutFollowsItsChildren) {
  CView& list = content().AddChild();
  list.SetAutoHeight(true);
  auto& column = list.SetLayout<Column>();
  CView& a = AddBox(list, {0, 0, 10, 10}, kWhite);
  CView& b = AddBox(list, {0, 0, 10, 20}, kWhite);
  CView& c = AddBox(list, {0, 0, 10, 30}, kWhite);
  // The top of c is the height of whatever is shown before it: 10 + 20 = 30 at first, 35 once a is
  // 15 high, and 15 when b is hidden.
  const auto state = [&] { return std::array{c.GetY(), list.GetHeight()}; };
  EXPECT_THAT(state(), ElementsAre(30, 60));
  a.SetHeight(15);
  EXPECT_THAT(state(), ElementsAre(35, 65));
  b.SetVisible(false);
  EXPECT_THAT(state(), ElementsAre(15, 45));

  // Makes a the last child, so c moves to the top, while the total of 15 + 30 stays.
  a.BringToFront();
  list.Arrange();
  EXPECT_THAT(state(), ElementsAre(0, 45));
  b.RemoveFromParent();
  Settle();
  // Puts a before c again, with b gone from the list in the meantime, so c is back at 15.
  column.ApplyOrder(list);
  EXPECT_THAT(state(), ElementsAre(15, 45));
}

TEST_F(ViewTest, ABatchFillsALongListInLinearTime) {
  constexpr int kRows = 2000;
  CView& list = content().AddChild();
  list.SetAutoHeight(true);
  const auto& column = list.SetLayout<Column>();
  {
    // Holds the layout back until the end of the block, which is why the checks stand outside it.
    const auto batch = runtime().BatchLayout();
    for (int row = 0; row < kRows; ++row) AddBox(list, {0, 0, 100, 20}, kWhite);
  }
  EXPECT_EQ(list.GetLastChild()->GetY(), (kRows - 1) * 20);
  EXPECT_EQ(list.GetHeight(), kRows * 20);
  // A pass after each added row would place 1 + 2 + ... + 2000 = 2001000 children; the limit
  // allows 10000, or five full passes.
  EXPECT_LT(column.placements, 5 * kRows);
}

TEST_F(ViewTest, HitTestHonoursOrderClipsAndAcceptance) {
  CView& below = AddBox(content(), {0, 0, 100, 100}, kWhite);
  CView& above = AddBox(content(), {50, 50, 100, 100}, kWhite);
  CView& overhang = AddBox(above, {90, 0, 50, 50}, kWhite);
  below.SetAcceptsPointer(true);
  overhang.SetAcceptsPointer(true);
  // The point lies in both boxes, but the upper one doesn't accept the pointer yet and lets it
  // through.
  EXPECT_EQ(content().HitTest({60, 60}), &below);
  above.SetAcceptsPointer(true);
  EXPECT_EQ(content().HitTest({50, 50}), &above);
  // Left and top edges are inside, right and bottom ones outside.
  EXPECT_EQ(content().HitTest({99, 40}), &below);
  EXPECT_EQ(content().HitTest({100, 40}), &content());
  // The child starts at 50 + 90 = 140 and sticks out of its parent, which ends at 150. It is hit
  // there until the parent clips its children.
  EXPECT_EQ(content().HitTest({150, 60}), &overhang);
  above.SetClipChildren(true);
  EXPECT_EQ(content().HitTest({150, 60}), &content());
  above.SetVisible(false);
  EXPECT_EQ(content().HitTest({60, 60}), &below);
}

TEST_F(ViewTest, FocusSearchHighlightAndCommandsWalkTheTree) {
  EventLog log;
  CView& page = content().Add<Probe>("page", Rect{}, log).view();
  CView& group = page.AddChild();
  CView& a = group.Add<Probe>("a", Rect{}, log).view();
  CView& b = group.Add<Probe>("b", Rect{}, log).view();
  EXPECT_EQ(CView::FindFocusableForward(&group), &a);
  EXPECT_EQ(CView::FindFocusableBackward(&group), &b);
  group.SetFocusLink(&b);
  EXPECT_EQ(CView::FindFocusableForward(&group), &b);
  b.SetEnabled(false);
  // The link of b leads to itself and b is disabled, so the search has to give up the link,
  // without going round for ever, and fall back to a.
  b.SetFocusLink(&b);
  EXPECT_EQ(CView::FindFocusableForward(&group), &a);

  page.SetHighlightChain(true);
  page.SetFocusLink(&group);
  // Follows the links from page through group to b, which lights up. After the link is moved to a,
  // the second update must put b out before it lights a.
  page.UpdateFocusHighlight();
  group.SetFocusLink(&a);
  page.UpdateFocusHighlight();
  // Starts above its sender, so a logs nothing and page does. The broadcast goes down instead and
  // reaches the disabled b too.
  a.BubbleCommand(Command::kUp);
  group.BroadcastCommand(Command::kExpandAll);
  // The group has no controller of its own, so the press goes up to page; the click leaves no
  // entry in the log.
  group.PointerDown({});
  group.Click({});
  EXPECT_THAT(log, ElementsAre("b lit", "b unlit", "a lit", "page command", "a command", "b command", "page down"));
  EXPECT_NE(a.ControllerAs<Probe>(), nullptr);
  EXPECT_EQ(content().ControllerAs<Probe>(), nullptr);
}

TEST_F(ViewTest, ObserversRunOnceAndLater) {
  CView& view = content().AddChild();
  int runs = 0;
  const auto& call = view.AddObserver(ViewEvent::kWidth, [&] {
    ++runs;
    // Setting the width it already has must not queue the observer again, or it would never come
    // to rest.
    view.SetWidth(view.GetWidth());
  });
  view.SetX(5);
  Settle();
  // The two calls together must lead to a single run, and only when Settle is reached.
  view.SetWidth(0);
  view.SetWidth(0);
  EXPECT_EQ(runs, 0);
  Settle();
  EXPECT_EQ(runs, 1);
  view.SetWidth(9);
  // Removed while the change to 9 is still waiting, so the pending run has to be dropped too.
  view.RemoveObserver(call);
  Settle();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace vantrel::gui
