/*
 * Checks the frames that linear and flow layouts give to plain views, with hidden, excluded,
 * removed and reordered children. Each item is added with a fixed size, and the positions and
 * content heights are compared with sums of offsets, gaps and sizes.
 */
#include "gui/layouts/flow_layout.h"
#include "gui/layouts/linear_layout.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

using Layouts = GuiTest;

CView& AddItem(CView& parent, Size size) {
  CView& item = parent.AddChild();
  // The size is set before the parent is told of the child, so the layout that follows places it
  // at its real size.
  item.SetSize(size);
  parent.NotifyChildAdded(item);
  return item;
}

TEST_F(Layouts, LinearSkipsHiddenAndExcludedChildrenAndForgetsRemovedOnes) {
  CView& list = content().AddChild();
  list.SetAutoHeight(true);
  auto& layout = list.SetLayout<CLinearLayout>();
  layout.SetStartOffset(4);
  layout.SetSpacing(2);
  std::array<CView*, 5> rows{};
  for (CView*& row : rows) row = &AddItem(list, {50, 10});
  rows[1]->SetExcludedFromLayout(true);
  rows[4]->SetVisible(false);
  // Rows 0, 2 and 3 count: 4, then 4 + 12 = 16, then 28. The last ends at 38, which is the list's
  // height.
  EXPECT_EQ(rows[3]->GetY(), 28);
  EXPECT_EQ(list.GetHeight(), 38);

  rows[2]->RemoveFromParent();
  Settle();
  // Changes the order of the children, which ApplyOrder must then restore.
  rows[0]->BringToFront();
  layout.ApplyOrder(list);
  EXPECT_EQ(list.GetFirstChild(), rows[0]);
  EXPECT_EQ(rows[3]->GetY(), 16);
}

TEST_F(Layouts, FlowWrapsAroundObstaclesOrFillsFromTheCorner) {
  CView& panel = AddBox(content(), {0, 0, 250, 200}, kBlack);
  auto& layout = panel.SetLayout<CFlowLayout>();
  layout.SetDistances({.start_x = 10, .start_y = 3, .column_gap = 5, .row_gap = 5});
  CView& first = AddItem(panel, {100, 20});
  CView& second = AddItem(panel, {100, 30});
  CView& third = AddItem(panel, {100, 20});
  EXPECT_EQ(second.GetPosition(), (Point{115, 3}));
  // A third item would end at 320 in a width of 250, so it wraps below the taller of the first
  // two: 3 + 30 + 5 = 38.
  EXPECT_EQ(third.GetPosition(), (Point{10, 38}));
  EXPECT_EQ(layout.GetContentHeight(), 61);
  second.SetVisible(false);
  // Without the second item the other two share one row: 3 + 20 + 3.
  EXPECT_EQ(layout.GetContentHeight(), 26);

  layout.SetStartCorner(CFlowLayout::Corner::kBottomRight);
  panel.ArrangeChildren();
  EXPECT_EQ(third.GetPosition(), (Point{140, 180}));
  EXPECT_EQ(second.GetPosition(), (Point{25, 170}));

  layout.SetStartCorner(CFlowLayout::Corner::kTopLeft);
  layout.SetDistances({.column_gap = -5});
  third.SetExcludedFromLayout(true);
  third.SetFrame({0, 0, 50, 50});
  // The excluded view is an obstacle up to x 50. The negative gap does not pull the item over it
  // to 45.
  EXPECT_EQ(first.GetPosition(), (Point{50, 0}));
}

}  // namespace
}  // namespace vantrel::gui
