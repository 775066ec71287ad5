/*
 * Drives list, panel, tree and drawer containers with keys, pointer and wheel on a simulated
 * display, and checks where the focus lands, how far a list has scrolled and what is painted. The
 * fixture builds rows and nodes in a container's inner view; a test then sends input, lets the
 * animations finish and reads focus, frames and pixels. The vectors of rows hold the buttons,
 * which take the focus, while the panel around each button is what is laid out, hidden or lit.
 * Most expected positions follow from rows 44 pixels high in a list 400 pixels high.
 */
#include <optional>
#include <utility>

#include "gui/containers/animated_page_container.h"
#include "gui/containers/drawer_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/panel_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/controls/button_control.h"
#include "gui/controls/separator_control.h"
#include "gui/controls/text_control.h"
#include "tests/support/control_test.h"

namespace vantrel::gui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Nine rows of 44 pixels take 396 of the 400, so an unscrolled list shows 4 pixels of a tenth row.
// The page tests count on that remainder, and a change of this height shifts their expected rows
// and offsets.
constexpr Rect kList{24, 24, 400, 400};
// The start of 6 pixels, kept above and below a button of 32, makes the row 44 high. Across, the
// prompt covers 16 to 248 and, after the gap of 8, the button covers 256 to 376 of the 384.
constexpr auto kRow = MakeStyle(prop::kAutoHeight(true), prop::kStartX(16), prop::kStartY(6), prop::kColumnGap(8),
                                prop::kBackground.focus(theme::kFocused), prop::kBackground.hover(theme::kRaised));

class Containers : public ControlTest {
 protected:
  static void SetText(CControl& control, const Text& text) {
    control.SetValueKind(ValueKind::kText);
    control.BindValue(text);
  }
  CButtonControl& AddButton(CControl& parent, const Text& title = u"Auto") {
    auto& button = Add<CButtonControl>(*parent.GetInnerView(), {0, 0, 120, 32});
    SetText(button, title);
    return button;
  }
  // A panel of 44 pixels with a prompt and a button. Gives the button.
  CButtonControl& AddRow(CControl& list, const Text& prompt = u"Setting") {
    auto& row = Add<CPanelContainer>(*list.GetInnerView(), {0, 0, 384, 0}, kRow);
    SetText(Add<CTextControl>(row.items(), {0, 0, 232, 32}, prop::kTextVerticalAlign(Alignment::kCenter)), prompt);
    return AddButton(row);
  }
  std::vector<CControl*> AddRows(CControl& list, int count) {
    // Lives until the function returns, so that all the rows are added within one batch of layout;
    // the tests add up to 200 of them.
    const auto batch = runtime().BatchLayout();
    std::vector<CControl*> buttons(count);
    for (CControl*& button : buttons) button = &AddRow(list);
    // These are the buttons, not the panels around them. A test that needs the row itself climbs
    // from the button with GetControlledAncestor.
    return buttons;
  }
  // The parent may be a list or another node, since the new node goes into whatever GetInnerView
  // gives; passing a node as the parent is what builds the levels of a tree.
  CTreeNodeContainer& AddNode(CControl& parent, const Text& title, bool expandable = false,
                              EnableState state = EnableState::kNormal) {
    auto& node =
        Add<CTreeNodeContainer>(*parent.GetInnerView(), {}, prop::kExpandable(expandable), prop::kFocusable(true));
    SetText(node, title);
    node.SetEnableState(state);
    return node;
  }
  // The focus is read when the animations have ended, so a test can check the scroll position
  // straight after this call. Tests that want keys to arrive during a scroll use Press by itself.
  CControl* After(uint16_t scan_code) {
    Press({scan_code});
    FinishAnimations();
    return Focused();
  }
  // Asks for the whole of the focused control to be inside, so a button cut by an edge fails. The
  // frame is the constant kList, which makes this useful just for lists placed there.
  bool FocusIsInSight() { return kList.Contains(Focused()->view().GetBounds()); }
};

// Only the bars of the two rows change, under the focus and under the pointer; the rows' edges keep their pixels.
TEST_F(Containers, AMoveOfTheHighlightRepaintsTheBarsAlone) {
  auto& list = Add<CVerticalListContainer>(content(), kList);
  const auto rows = AddRows(list, 4);
  Focus(*rows[0]);
  FinishAnimations();
  // A bar leaves out 3 pixels at the top and at the bottom of its row: 384 * 38 = 14592 pixels. A
  // move may repaint two bars, the one that goes out and the one that lights up.
  constexpr size_t kBar = 384 * (44 - 2 * 3);
  for (const auto& move : std::initializer_list<std::function<void()>>{[&] { Press({SCAN_DOWN}); },
                                                                       [&] {
                                                                         // Row 3 covers 156 to 200 on the screen, so 24 + 132
                                                                         // + 20 = 176 is inside it. The next move goes one
                                                                         // row up, to 132.
                                                                         MoveTo({100, 24 + 3 * 44 + 20});
                                                                       },
                                                                       [&] {
                                                                         MoveTo({100, 24 + 2 * 44 + 20});
                                                                       }}) {
    // The counts start from zero for each move, so that the painting of an earlier one is not
    // charged to the next.
    machine().display().ResetCounts();
    move();
    FinishAnimations();
    // The lower bound shows that the highlight was painted at all; without it, a move that did
    // nothing would pass the upper bound.
    EXPECT_GT(machine().display().counts().pixels, 0);
    EXPECT_LE(machine().display().counts().pixels, 2 * kBar);
    EXPECT_TRUE(MatchesFullRepaint());
  }
  // The key moved the focus from row 0 to row 1, and the two pointer moves after it left it there:
  // hovering lights a row without focusing it.
  EXPECT_EQ(Focused(), rows[1]);
}

// A page under a list is not filled where the focused row's bar covers it, but it is at the bar's rounded corners and
// under the rows that are not lit.
TEST_F(Containers, ThePageUnderAListIsFilledWhereverNoBarCoversIt) {
  CView& page = AddBox(content(), content().GetLocalBounds(), theme::kGround);
  auto& list = Add<CVerticalListContainer>(page, kList);
  const auto rows = AddRows(list, 3);
  Focus(*rows[1]);
  FinishAnimations();
  const auto pixels = machine().display().pixels();
  // A copy, taken before the cover goes up, because the display's own pixels are read again after
  // the cover is gone.
  const std::vector<uint32_t> fresh(pixels.begin(), pixels.end());

  // What stood over them last is what a background left out would show.
  CView& cover = AddBox(page, page.GetLocalBounds(), kWhite);
  Settle();
  // Hiding the white cover forces the page, the list and the bar to be painted again over white,
  // so a spot that nobody fills would differ from the copy.
  cover.SetVisible(false);
  Settle();
  EXPECT_TRUE(std::ranges::equal(pixels, fresh));
  const Rect bar = rows[1]->view().GetControlledAncestor()->GetBounds();
  // The first point is the left end of the bar's top line, cut away by the rounded corner; the
  // second is 4 pixels in at half the row's height, well inside the bar.
  EXPECT_EQ(ColourAt(bar.Origin() + Point{0, 3}), theme::kGround);
  EXPECT_EQ(ColourAt(bar.Origin() + Point{4, 22}), theme::kFocused);
}

TEST_F(Containers, LongListSkipsHiddenAndDisabledRowsAndKeepsTheFocusInSight) {
  auto& list = Add<CVerticalListContainer>(content(), kList);
  const auto rows = AddRows(list, 200);
  EXPECT_EQ(list.items().GetHeight(), 200 * 44);
  // Hiding acts on the panel, which takes the row out of the layout: rows from 2 on move up by 44.
  // Disabling, below, acts on the button, so a greyed row keeps its room and is just passed over
  // by the focus.
  for (const int hidden : {1, 199})
    ControlOf(rows[hidden]->view().GetControlledAncestor())->SetEnableState(EnableState::kHidden);
  for (const int disabled : {2, 4, 10, 198}) rows[disabled]->SetEnableState(EnableState::kDisabled);

  Focus(*rows[0]);
  // Row 1 is hidden and row 2 greyed, so one step down goes from 0 to 3.
  EXPECT_EQ(After(SCAN_DOWN), rows[3]);
  // The list has the focus already, so the wheel steps on from row 3, not from the row under the
  // pointer, and passes the greyed row 4.
  Report({100, 100}, PointerButton::kWheelDown);
  EXPECT_EQ(Focused(), rows[5]);
  // Row 10 is cut by the lower edge, and starts the next page.
  EXPECT_EQ(After(SCAN_PAGE_DOWN), rows[11]);
  // With row 1 gone, row 10 stands in the tenth place, from 396 to 440. The page turns until its
  // top is at the list's top, and the focus goes to row 11 because row 10 is greyed.
  EXPECT_EQ(list.items().GetY(), -9 * 44);
  // Faster than the list scrolls.
  for (int step = 0; step < 20; ++step) Press({SCAN_DOWN});
  // The twenty keys above and this one make 21 steps, from row 11 to row 32, although no scroll
  // had time to end between the twenty.
  EXPECT_EQ(After(SCAN_DOWN), rows[32]);
  EXPECT_TRUE(FocusIsInSight());
  // Row 32 ends at 1408, so the list stands at 1008. Row 23, from 968 to 1012, is cut by the top
  // edge and ends the page before, which covers 612 to 1012; the first row wholly inside it is 15,
  // at 616.
  EXPECT_EQ(After(SCAN_PAGE_UP), rows[15]);
  EXPECT_TRUE(FocusIsInSight());
  // Row 199 is hidden and 198 greyed, which leaves 197 as the last that can take the focus. The
  // list still scrolls to its very end, past that row.
  EXPECT_EQ(After(SCAN_END), rows[197]);
  EXPECT_EQ(list.items().GetBounds().Bottom(), kList.Bottom());
  EXPECT_EQ(After(SCAN_PAGE_DOWN), rows[197]);
  // At the end, a page down that cannot scroll still takes the focus down to the last row.
  for (int step = 0; step < 5; ++step) Press({SCAN_UP});
  FinishAnimations();
  EXPECT_EQ(Focused(), rows[192]);
  EXPECT_EQ(After(SCAN_PAGE_DOWN), rows[197]);
  EXPECT_TRUE(MatchesFullRepaint());
  EXPECT_EQ(After(SCAN_HOME), rows[0]);
  EXPECT_EQ(After(SCAN_UP), rows[0]);
  EXPECT_EQ(list.items().GetY(), 0);

  // Showing the end scrolls the list and leaves the focus on row 0, which is then out of sight.
  list.ShowLastItem();
  FinishAnimations();
  EXPECT_EQ(Focused(), rows[0]);
  EXPECT_EQ(list.items().GetBounds().Bottom(), kList.Bottom());
  Focus(*rows[100]);
  // The check follows with no wait for an animation, so the command has to bring the focused row
  // into sight at once.
  list.OnCommand(Command::kRevealFocus);
  EXPECT_TRUE(FocusIsInSight());
}

// A form may grey a whole screen of rows at once.
TEST_F(Containers, PageOverGreyedRowsTakesTheFocusToTheNearestRowThatCanHaveIt) {
  auto& list = Add<CVerticalListContainer>(content(), kList);
  const auto rows = AddRows(list, 60);
  for (int row = 9; row <= 30; ++row) rows[row]->SetEnableState(EnableState::kDisabled);
  for (int row = 50; row < 60; ++row) rows[row]->SetEnableState(EnableState::kDisabled);

  Focus(*rows[5]);
  EXPECT_EQ(After(SCAN_PAGE_DOWN), rows[31]);
  EXPECT_TRUE(FocusIsInSight());
  // Row 9 would start the next page, but 9 to 30 are greyed. The focus goes on to 31, and the list
  // scrolls just far enough to show it: its bottom edge meets the list's, with the 28 rows from 32
  // on below.
  EXPECT_EQ(list.items().GetBounds().Bottom() - kList.Bottom(), (60 - 32) * 44);
  EXPECT_EQ(After(SCAN_PAGE_UP), rows[8]);
  EXPECT_TRUE(FocusIsInSight());

  // Nothing ahead can take it: the page turns all the same, so that what is greyed can be read.
  Focus(*rows[49]);
  list.OnCommand(Command::kRevealFocus);
  // Row 49 ends at the lower edge, so row 50 starts the next page at 2200, within the furthest
  // scroll of 2640 - 400 = 2240. The focus stays on 49, which has now left the view.
  EXPECT_EQ(After(SCAN_PAGE_DOWN), rows[49]);
  EXPECT_EQ(list.items().GetY(), -50 * 44);
}

// A page key looks for its rows near the focus, wherever the list has been scrolled to without it; around hidden and
// greyed rows, and at both ends, it lands where a walk from the first row lands.
TEST_F(Containers, PageKeysLandAlikeWhereverTheFocusIs) {
  // Where a key lands: the row that takes the focus, and where the list then stands, in pixels.
  struct Landing {
    int row;
    // How far the content is scrolled, as a positive number: the negative of the Y of the list's
    // items.
    int top;
  };
  // Each place is tried with Page Down and with Page Up, each from the same start; a key left out is not tried there.
  struct Case {
    int focus;
    int top_row;  // where the list stands, in rows, when the key comes
    std::optional<Landing> down;
    std::optional<Landing> up;
  };
  // In the first case row 118 starts at 112 * 44 = 4928, as six rows above it are hidden. The
  // lower edge at 5328 cuts row 128, which starts at 5324 and so heads the next page; 128 to 130
  // are greyed, and the focus lands on 131. Upward the page starts at 4928 - 400 = 4528, where 103
  // is the first whole row.
  const Case cases[] = {
      // Hidden and greyed rows above and below.
      {.focus = 120, .top_row = 118, .down = {{131, 5324}}, .up = {{103, 4528}}},
      {.focus = 131, .top_row = 126, .down = {{136, 5676}}, .up = {{119, 4880}}},
      {.focus = 129, .top_row = 124, .down = {{134, 5588}}},
      // The pointer has scrolled away from the focus.
      {.focus = 195, .top_row = 0, .down = {{9, 396}}},
      {.focus = 0, .top_row = 150, .down = {{159, 6688}}, .up = {{141, 5892}}},
      {.focus = 195, .top_row = 20, .up = {{11, 480}}},
      // A whole page greyed, the top and the end.
      {.focus = 60, .top_row = 60, .up = {{49, 2156}}},
      {.focus = 5, .top_row = 2, .up = {{0, 0}}},
      {.focus = 190, .top_row = 188, .down = {{197, 8048}}},
      {.focus = 195, .top_row = 191, .down = {{197, 8048}}},
  };
  auto& list = Add<CVerticalListContainer>(content(), kList);
  const auto rows = AddRows(list, 200);
  // Settles after each call, so that a change is laid out before the next one. The steps below
  // need this: one merged change would not leave a hidden row with an outdated place.
  const auto set_state = [&](std::initializer_list<int> which, EnableState state) {
    for (const int row : which) ControlOf(rows[row]->view().GetControlledAncestor())->SetEnableState(state);
    Settle();
  };
  // A hidden row keeps the place where it was last laid out, which the rows shown again above it have since left.
  set_state({100, 101, 102, 103, 104, 105, 106, 107, 127, 199}, EnableState::kHidden);
  set_state({100, 101, 102, 103, 104, 105, 106, 107}, EnableState::kNormal);
  set_state({110, 111, 112, 113, 116, 117}, EnableState::kHidden);
  for (int disabled = 50; disabled < 60; ++disabled) rows[disabled]->SetEnableState(EnableState::kDisabled);
  for (const int disabled : {114, 115, 118, 128, 129, 130, 198}) rows[disabled]->SetEnableState(EnableState::kDisabled);
  Settle();
  for (const Case& test : cases) {
    for (const auto& [key, expected] : {std::pair{SCAN_PAGE_DOWN, test.down}, std::pair{SCAN_PAGE_UP, test.up}}) {
      if (!expected) continue;
      SCOPED_TRACE(testing::Message() << "focus " << test.focus << ", top " << test.top_row << ", key " << key);
      Focus(*rows[test.focus]);
      FinishAnimations();
      // The button lies deeper than the list's direct children, so the climb goes on until the
      // parent is the items view; the Y found there is the row's place in the list.
      const CView* item = &rows[test.top_row]->view();
      while (item->GetParent() != &list.items()) item = item->GetParent();
      // Moves the list without moving the focus, so the two can be far apart when the key comes.
      // With eight rows hidden the content is 8448 pixels high and the scroll ends at 8048, which
      // is why the last two cases both land there.
      list.scroll_area().ScrollTo({0, -item->GetY()});
      Press({key});
      FinishAnimations();
      // If the focus is on something that is not a row, find gives the end and the index is 200,
      // which matches no case.
      EXPECT_EQ(std::ranges::find(rows, Focused()) - rows.begin(), expected->row);
      EXPECT_EQ(-list.items().GetY(), expected->top);
    }
  }
}

TEST_F(Containers, ThumbAndContentAreDraggedWithinBounds) {
  auto& list = Add<CVerticalListContainer>(content(), {0, 0, 400, 440});
  AddRows(list, 20);
  Settle();
  // Twenty rows are 880 pixels high in a list of 440, so the thumb takes half of the height: it
  // ends at 220, between the two points.
  EXPECT_EQ(ColourAt({391, 218}), theme::kMuted);
  EXPECT_EQ(ColourAt({391, 221}), theme::kGround);
  // At x 392 the drag holds the thumb, and 50 pixels of it move the content by 100. At 389 it
  // holds the content itself, which follows the pointer one to one: down by 30, from -100 to -70.
  Drag({392, 100}, {392, 150});
  EXPECT_EQ(list.items().GetY(), -100);
  Drag({389, 100}, {389, 130});
  EXPECT_EQ(list.items().GetY(), -70);
  Drag({392, 100}, {392, 700});
  // The drag of 600 pixels is stopped at the end of the content: 880 - 440.
  EXPECT_EQ(list.items().GetY(), -440);

  while (list.items().GetChildCount() > 10) list.items().GetLastChild()->RemoveFromParent();
  Settle();
  // Ten rows are exactly as high as the list. Nothing is left to scroll, so the offset returns to
  // 0 and the thumb goes away.
  EXPECT_EQ(list.items().GetY(), 0);
  EXPECT_EQ(ColourAt({391, 300}), theme::kGround);
}

TEST_F(Containers, HorizontalListWrapsScrollsAndActivates) {
  auto& list = Add<CHorizontalListContainer>(content(), kList, prop::kSpacing(8));
  std::array<CControl*, 5> tabs{};
  for (CControl*& tab : tabs) tab = &AddButton(list);
  Focus(*tabs[0]);
  // Five tabs of 120 with gaps of 8 are 632 pixels wide in a list of 400, so going round from the
  // first to the last must also scroll.
  EXPECT_EQ(After(SCAN_LEFT), tabs[4]);
  EXPECT_TRUE(FocusIsInSight());
  EXPECT_THAT(TakeCodes(), Not(Contains(Heard::kActivate)));
  list.ApplyProperties(MakeStyle(prop::kActivateItemOnFocus(true)));
  EXPECT_EQ(After(SCAN_RIGHT), tabs[0]);
  EXPECT_EQ(list.items().GetX(), 0);
  EXPECT_THAT(TakeCodes(), Contains(Heard::kActivate));
  list.ApplyProperties(MakeStyle(prop::kNoWrap(true)));
  EXPECT_EQ(After(SCAN_LEFT), tabs[0]);
}

TEST_F(Containers, PanelModesInADialogThatGoesRound) {
  auto& dialog = Add<CAnimatedPageContainer>(content(), kList, prop::kTickPeriod(5));
  RunFor(1050);
  EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kTick, Heard::kTick));
  auto& outside = AddButton(dialog);
  auto& panel = Add<CPanelContainer>(dialog.view(), {0, 100, 400, 40});
  auto& first = AddButton(panel);
  auto& last = AddButton(panel);
  // With the focus on the last button: kPassOn lets both keys leave the panel, kCycle keeps both
  // inside, and kButtonRow goes round with the arrow but leaves with Tab.
  const struct {
    PanelMode mode;
    CControl* right;
    CControl* tab;
  } cases[] = {{PanelMode::kPassOn, &outside, &outside},
               {PanelMode::kCycle, &first, &first},
               {PanelMode::kButtonRow, &first, &outside}};
  for (const auto& test : cases) {
    panel.ApplyProperties(MakeStyle(prop::kPanelMode(test.mode)));
    Focus(last);
    EXPECT_EQ(After(SCAN_RIGHT), test.right);
    Focus(last);
    Type(u"\t");
    EXPECT_EQ(Focused(), test.tab);
  }
  // Read in the mode the loop set last, kButtonRow: the button ends 10 pixels before the panel's
  // right edge, 400 - 10 - 120 = 270.
  EXPECT_EQ(last.view().GetFrame(), (Rect{270, 8, 120, 32}));

  std::vector<bool> moves;
  panel.on_focus_moved = [&](bool entered) { moves.push_back(entered); };
  // The focus was left on the outside button, the first in the dialog. Up goes round to the
  // panel's last button and reports an entry; Down goes round again and reports the exit.
  EXPECT_EQ(After(SCAN_UP), &last);
  EXPECT_EQ(After(SCAN_DOWN), &outside);
  EXPECT_THAT(moves, ElementsAre(true, false));
}

TEST_F(Containers, ARowLightsUpUnderThePointerUnlessItOnlySeparates) {
  auto& list = Add<CVerticalListContainer>(content(), kList);
  AddRow(list);
  auto& separator = Add<CPanelContainer>(*list.GetInnerView(), {0, 0, 384, 0}, kRow);
  Add<CSeparatorControl>(separator.items(), {0, 0, 352, 8});
  Settle();
  for (const CPanelContainer* row : {list.items().GetFirstChild()->ControllerAs<CPanelContainer>(), &separator}) {
    const Rect bounds = Rect::At(row->view().GetAbsolutePosition(), row->view().GetSize());
    MoveTo(bounds.Center());
    Settle();
    // The point is 4 pixels in, past the rounded corner and before the items, which start at 16.
    // The comparison expects the raised colour under the ordinary row and its absence under the
    // separator.
    EXPECT_EQ(ColourAt({bounds.x + 4, bounds.Center().y}) == theme::kRaised, row != &separator);
  }
}

TEST_F(Containers, TheWheelStepsThroughTheListUnderThePointer) {
  auto& left = Add<CVerticalListContainer>(content(), {24, 24, 400, 400});
  auto& right = Add<CVerticalListContainer>(content(), {500, 24, 400, 400});
  const std::vector<CControl*> left_rows = AddRows(left, 3);
  const std::vector<CControl*> right_rows = AddRows(right, 3);
  Focus(*left_rows[0]);
  const Point over_second = right_rows[1]->view().GetAbsolutePosition() + Point{4, 4};
  Report(over_second, PointerButton::kWheelDown);
  FinishAnimations();
  // The focus was in the other list, so the step starts from row 1, under the pointer, and goes to
  // row 2. The wheel up then starts from row 2, where a step from the pointer would give row 0.
  EXPECT_EQ(Focused(), right_rows[2]);
  Report(over_second, PointerButton::kWheelUp);
  FinishAnimations();
  EXPECT_EQ(Focused(), right_rows[1]) << "within the list that has the focus, the step goes from the focus";
}

TEST_F(Containers, DrawerOpensFromItsCornerAgainAndAgain) {
  auto& outside = Add<CButtonControl>(content(), {0, 0, 80, 32});
  auto& drawer = Add<CDrawerContainer>(content(), {824, 0, 200, 400});
  auto& first = AddButton(drawer);
  auto& second = AddButton(drawer);
  // Reads whether the items are visible once the opening or closing has ended. Each move starts
  // from where the last one left the pointer, so the order of the checks below matters.
  const auto is_open_after_moving_to = [&](Point position) {
    MoveTo(position);
    FinishAnimations();
    return drawer.items().IsVisible();
  };
  // The second round shows that closing leaves nothing behind that would stop the drawer from
  // opening again.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(is_open_after_moving_to({1003, 10}));
    // While the drawer is closed its buttons do not count as places for the focus, though they
    // come after the outside button.
    EXPECT_EQ(runtime().focus().GetFocusCandidate(FocusCandidate::kLastEnabled), &outside.view());
    // The drawer ends at 1024 and its corner is 20 pixels wide, so 1004 opens it and 1003 does
    // not. Once open it stays so at 500, below its lower edge at 400, and closes when the pointer
    // passes its left side at 824.
    EXPECT_TRUE(is_open_after_moving_to({1004, 10}));
    Focus(first);
    EXPECT_EQ(After(SCAN_DOWN), &second);
    EXPECT_TRUE(is_open_after_moving_to({900, 300}));
    EXPECT_TRUE(is_open_after_moving_to({900, 500}));
    EXPECT_TRUE(is_open_after_moving_to({830, 10}));
    EXPECT_FALSE(is_open_after_moving_to({800, 10}));
    // The focus was on a button in the drawer; closing hands it back to the control outside.
    EXPECT_EQ(Focused(), &outside);
  }
}

TEST_F(Containers, TreeWalksItsShownNodes) {
  auto& list = Add<CVerticalListContainer>(content(), kList);
  auto& top = AddNode(list, u"Top", true);
  auto& branch = AddNode(top, u"Branch", true);
  auto& leaf = AddNode(branch, u"Leaf");
  AddNode(branch, u"Greyed", false, EnableState::kDisabled);
  auto& next = AddNode(list, u"Next");
  Focus(top);
  EXPECT_THAT(TakeCodes(), ElementsAre(Heard::kFocusGained));
  EXPECT_EQ(After(SCAN_DOWN), &next);

  list.view().BroadcastCommand(Command::kExpandAll);
  EXPECT_EQ(list.items().GetHeight(), 4 * 23);
  // Going up from the last node passes the greyed one. Left then folds the branch, so the next
  // step down goes past its children.
  EXPECT_EQ(After(SCAN_UP), &leaf);
  EXPECT_EQ(After(SCAN_UP), &branch);
  After(SCAN_LEFT);
  EXPECT_EQ(After(SCAN_DOWN), &next);
  Focus(branch);
  list.view().BroadcastCommand(Command::kCollapseAll);
  // The focused branch disappears as its parent folds, and the focus moves to that parent.
  EXPECT_EQ(Focused(), &top);

  // Past the indent a click chooses the node, as Enter does, and opens nothing.
  Click(kList.Origin() + Point{21, 10});
  EXPECT_FALSE(top.IsExpanded());
  EXPECT_THAT(TakeCodes(), Contains(Heard::kActivate));
  Click(kList.Origin() + Point{20, 10});
  EXPECT_TRUE(top.IsExpanded());
  EXPECT_THAT(TakeCodes(), Not(Contains(Heard::kActivate)));
  // The second node covers 23 to 46, and a click at its far right still chooses it.
  Click(kList.Origin() + Point{370, 30});
  EXPECT_EQ(Focused(), &branch);
  EXPECT_THAT(TakeCodes(), Contains(Heard::kActivate));
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(Containers, TreePagesEndAtTheLastNode) {
  auto& list = Add<CVerticalListContainer>(content(), kList, prop::kStartOffset(8));
  std::array<CControl*, 40> nodes{};
  for (CControl*& node : nodes) node = &AddNode(list, u"Node");
  // Room below the last node, which no focus can scroll to.
  Add<CControl>(list.items(), {0, 0, 10, 100});
  Focus(*nodes[0]);
  // Each key turns one page, and the last one stops at node 39 although the list goes on below it.
  EXPECT_EQ(After(SCAN_PAGE_DOWN), nodes[34]);
  EXPECT_EQ(After(SCAN_PAGE_DOWN), nodes[39]);
  EXPECT_TRUE(FocusIsInSight());
  After(SCAN_PAGE_UP);
  EXPECT_EQ(After(SCAN_PAGE_UP), nodes[0]);
}

TEST_F(Containers, Gallery) {
  auto& tabs = Add<CHorizontalListContainer>(content(), {24, 24, 600, 32}, prop::kSpacing(8));
  for (const char16_t* title : {u"Main", u"Advanced", u"Monitor", u"Boot"}) AddButton(tabs, title);

  auto& list = Add<CVerticalListContainer>(content(), {24, 80, 400, 264}, prop::kBackground.normal(theme::kPanel));
  for (const Look look : kAllLooks) ShowLook(AddRow(list, u"Memory frequency"), look);
  AddRows(list, 10);

  auto& tree = Add<CVerticalListContainer>(content(), {448, 80, 320, 264}, prop::kBackground.normal(theme::kPanel),
                                           prop::kStartOffset(8));
  auto& advanced = AddNode(tree, u"Advanced", true);
  auto& processor = AddNode(advanced, u"Processor", true);
  auto& focused = AddNode(processor, u"Power saving (jumpy)");
  ShowLook(AddNode(processor, u"Virtualization"), Look::kHover);
  AddNode(advanced, u"Storage", true);
  // Called directly, because the one real pointer is needed further down to hold the drawer open.
  AddNode(tree, u"Boot", true).OnPointerOver({.position = {290, 10}});
  advanced.Expand();
  processor.Expand();
  ShowLook(focused, Look::kFocus);

  Add<CDrawerContainer>(content(), {824, 24, 176, 40});
  auto& drawer = Add<CDrawerContainer>(content(), {824, 80, 176, 264}, prop::kStartOffset(8), prop::kSpacing(8));
  for (const char16_t* title : {u"Search", u"Profiles"}) AddButton(drawer, title).view().SetX(28);
  // The drawer ends at 1000, so this point lies in its corner and opens it; the one above it,
  // without items, stays closed in the picture.
  MoveTo({990, 90});
  FinishAnimations();
  ExpectScreen("containers");
}

}  // namespace
}  // namespace vantrel::gui
