#include <random>

#include "gui/controls/edit_control.h"
#include "gui/render/compositor.h"
#include "gui/render/view_caches.h"
#include "gui/view/line.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

constexpr Color kRed{0xFFE04040};
constexpr Color kGround{0xFF0F141A};

class Disc final : public CViewController {
 public:
  Disc(CView& view, const Rect& frame) : CViewController(view) {
    view.SetFrame(frame);
    view.SetColour(kWhite);
  }
  void Draw(Canvas& canvas) override {
    ++draws;
    canvas.FillRoundRect(view().GetLocalBounds().Inflated(-4), 12, view().GetColour());
    if (on_draw) std::exchange(on_draw, nullptr)();
  }

  int draws = 0;
  std::function<void()> on_draw;
};

class RenderTest : public GuiTest {
 protected:
  RenderTest() : GuiTest({320, 240}) {}
  sim::Display& display() { return machine().display(); }
  std::vector<uint32_t> Screen() { return {display().pixels().begin(), display().pixels().end()}; }
  // Shows a white cover over the page, then hides it: where a background was left out, the cover would still show.
  CView& CoverAndUncover() {
    CView& cover = AddBox(page, page.GetLocalBounds(), kWhite);
    Settle();
    cover.SetVisible(false);
    Settle();
    return cover;
  }

  CView& page = AddBox(content(), {0, 0, 320, 240}, kGround);
};

// The colours alike, whatever the bytes that the screen leaves unused.
bool SameColours(std::span<const Pixel> frame, std::span<const uint32_t> screen) {
  return std::ranges::equal(
      frame, screen, {}, [](Pixel pixel) { return pixel & 0xFFFFFF; }, [](uint32_t pixel) { return pixel & 0xFFFFFF; });
}

// Seeds 11 and 70 turn a view that holds one that clips, which a model of the dirty region once got wrong.
class RandomRenderTest : public RenderTest, public testing::WithParamInterface<unsigned> {};
INSTANTIATE_TEST_SUITE_P(, RandomRenderTest, testing::Values(1U, 11U, 70U));

// A window of 100 x 200 at (20, 20) onto a list of 200 rows of 20, every third one on red, with its thumb and the
// pointer over it.
class ScrolledListTest : public RenderTest {
 protected:
  static constexpr int kRowHeight = 20;
  static constexpr int kRows = 200;

  ScrolledListTest() {
    viewport.SetClipChildren(true);
    for (int i = 0; i < kRows; ++i) {
      rows.push_back(&list.Add<Disc>(Rect{0, i * kRowHeight, 100, kRowHeight}));
      rows.back()->view().SetBackgroundColour(i % 3 ? kTransparent : kRed);
    }
    runtime().events().SetPointerSprite(&pointer);
  }

  CView& viewport = AddBox(page, {20, 20, 100, 200}, kTransparent);
  CView& list = AddBox(viewport, {0, 0, 100, kRows* kRowHeight}, kTransparent);
  std::vector<Disc*> rows;
  CView& thumb = AddBox(viewport, {94, 0, 6, kRowHeight}, kWhite);
  CView& pointer = AddBox(content(), {0, 0, 12, 12}, Color{0xFF2DD4BF});
};

class RandomScrolledListTest : public ScrolledListTest, public testing::WithParamInterface<unsigned> {};
INSTANTIATE_TEST_SUITE_P(, RandomScrolledListTest, testing::Values(1U, 11U, 70U));

TEST_P(RandomRenderTest, RandomChangesLeaveNothingStale) {
  std::mt19937 random(GetParam());
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  const auto any_colour = [&] { return Color{static_cast<uint32_t>(random()) | (pick(0, 1) ? kBlack.argb : 0)}; };
  std::vector<CView*> views;
  for (int i = 0; i < 24; ++i) {
    CView& parent = i < 10 ? page : *views[pick(0, i - 1)];
    const Rect frame{pick(0, i < 10 ? 280 : 50), pick(0, i < 10 ? 200 : 50), pick(20, 110), pick(20, 110)};
    CView& view = i % 2 ? parent.Add<Disc>(frame).view() : AddBox(parent, frame, kRed);
    view.SetBackgroundColour(any_colour());
    view.SetCached(i % 3 == 0);
    views.push_back(&view);
  }
  for (int round = 0; round < 150; ++round) {
    for (int changes = pick(1, 3); changes > 0; --changes) {
      CView& view = *views[pick(0, 23)];
      const std::function<void()> actions[] = {
          [&] { view.SetX(pick(-60, view.GetParent()->GetWidth())); },
          [&] { view.SetY(pick(-60, view.GetParent()->GetHeight())); },
          [&] { view.SetWidth(pick(0, 120)); },
          [&] { view.SetVisible(pick(0, 3)); },
          [&] { view.SetAlpha(std::min(pick(0, 400), 255)); },
          [&] { view.SetRotation(pick(0, 1) * pick(0, 359)); },
          [&] {
            view.SetPivot({pick(0, 50), pick(0, 50)});
          },
          [&] { view.SetClipChildren(!view.ClipsChildren()); },
          [&] { view.SetBackgroundColour(any_colour()); },
          [&] { pick(0, 1) ? view.BringToFront() : view.SendToBack(); },
      };
      actions[pick(0, std::size(actions) - 1)]();
    }
    ASSERT_TRUE(MatchesFullRepaint()) << "round " << round;
  }
  page.GetFirstChild()->RemoveFromParent();
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(RenderTest, DrawsTurnedFadedAndClippedViews) {
  CView& turned = page.Add<Disc>(Rect{20, 50, 100, 40}).view();
  turned.SetBackgroundColour(kRed);
  turned.SetPivot({50, 20});
  turned.SetRotation(45);
  AddBox(turned, {80, 10, 40, 20}, Color{0xFF2DD4BF});
  CView& window = AddBox(page, {150, 20, 80, 80}, kRed);
  window.SetClipChildren(true);
  window.Add<Disc>(Rect{40, 40, 80, 80});
  CView& faded = page.Add<Disc>(Rect{200, 10, 100, 40}).view();
  faded.SetBackgroundColour(Color{0xFF2DD4BF});
  faded.SetAlpha(128);
  CView& line = page.Add<CLine>().view();
  line.SetFrame({20, 156, 280, 2});
  line.SetColour(kWhite);
  ExpectScreen("views");
}

TEST_F(RenderTest, NothingNewCostsNothing) {
  CView& box = AddBox(page, {10, 10, 50, 50}, kRed);
  CView& away = AddBox(page, {400, 10, 50, 50}, kRed);
  Settle();
  display().ResetCounts();
  box.SetFrame(box.GetFrame());
  box.SetBackgroundColour(kRed);
  box.SetVisible(true);
  away.SetBackgroundColour(kWhite);
  machine().heap().ResetPeak();
  RunFor(300);
  EXPECT_EQ(display().counts().blts, 0U);
  EXPECT_EQ(machine().heap().peak_bytes(), machine().heap().bytes());

  runtime().events().SetPointerSprite(&box);
  MoveTo({200, 100});
  EXPECT_EQ(display().counts().pixels, 2U * 50 * 50);
}

// A list of more rows than are boxed together: each small change is painted from the rows that reach it, found by
// where the rows reach however they lie, and what they reach must be known again after every change.
TEST_P(RandomRenderTest, RandomChangesToAListOfManyRowsLeaveNothingStale) {
  std::mt19937 random(GetParam());
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  const auto any_colour = [&] { return Color{static_cast<uint32_t>(random()) | (pick(0, 1) ? kBlack.argb : 0)}; };
  CView& viewport = AddBox(page, {20, 20, 200, 200}, kTransparent);
  viewport.SetClipChildren(true);
  constexpr int kRows = 100;
  constexpr int kRowHeight = 10;
  CView& list = AddBox(viewport, {0, 0, 200, kRows * kRowHeight}, kTransparent);
  std::vector<CView*> rows;
  const auto add_row = [&](int y) {
    const Rect frame{0, y, 200, kRowHeight};
    CView& row = rows.size() % 2 ? list.Add<Disc>(frame).view() : AddBox(list, frame, kRed);
    row.SetBackgroundColour(any_colour());
    rows.push_back(&row);
  };
  for (int i = 0; i < kRows; ++i) add_row(i * kRowHeight);
  // A part of the tenth row reaches down under the translucent rows below it, which show it through.
  AddBox(*rows[10], {10, 15, 30, 20}, kWhite);
  for (int i = 11; i < 14; ++i) rows[i]->SetBackgroundColour(Color{0x40E04040});
  ASSERT_TRUE(MatchesFullRepaint());
  rows[12]->SetBackgroundColour(Color{0x4040E040});
  ASSERT_TRUE(MatchesFullRepaint());
  for (int round = 0; round < 150; ++round) {
    for (int changes = pick(1, 3); changes > 0; --changes) {
      CView& row = *rows[pick(0, static_cast<int>(rows.size()) - 1)];
      const std::function<void()> actions[] = {
          [&] { row.SetY(pick(-20, kRows * kRowHeight)); },
          [&] { row.SetHeight(pick(0, 40)); },
          [&] { row.SetVisible(pick(0, 3)); },
          [&] { row.SetRotation(pick(0, 1) * pick(0, 359)); },
          // What sticks out of a row, above or below it.
          [&] {
            AddBox(row, {pick(0, 150), pick(-60, 60), 30, 20}, any_colour());
          },
          [&] { row.SetBackgroundColour(any_colour()); },
          [&] { pick(0, 1) ? row.BringToFront() : row.SendToBack(); },
          [&] { add_row(pick(0, kRows * kRowHeight)); },
          [&] { list.SetY(-pick(0, kRows * kRowHeight - 200)); },
      };
      actions[pick(0, std::size(actions) - 1)]();
    }
    ASSERT_TRUE(MatchesFullRepaint()) << "round " << round;
  }
}

TEST_F(RenderTest, WhatCannotBeSeenIsNotDrawn) {
  const auto& covered = page.Add<Disc>(Rect{0, 0, 50, 50});
  CView& viewport = AddBox(AddBox(content(), page.GetFrame(), kGround), {0, 0, 100, 100}, kTransparent);
  viewport.SetClipChildren(true);
  CView& list = AddBox(viewport, {0, 0, 100, 4000}, kTransparent);
  std::vector<Disc*> rows;
  for (int i = 0; i < 200; ++i) rows.push_back(&list.Add<Disc>(Rect{0, i * 20, 100, 20}));
  Settle();
  EXPECT_EQ(covered.draws, 0);
  EXPECT_EQ(std::ranges::count(rows, 0, &Disc::draws), 195);
  EXPECT_EQ(runtime().renderer().caches().count(), 0U);

  rows[0]->view().SetCached(true);
  Settle();
  rows[0]->draws = 0;
  list.SetY(-5);
  Settle();
  EXPECT_EQ(rows[0]->draws, 0);
  list.SetY(-20);
  Settle();
  EXPECT_EQ(runtime().renderer().caches().count(), 0U);
}

// A small change is painted by passing over each subtree that misses it, which needs to know what sticks out of views
// that do not clip, and to forget that whenever it may have changed.
TEST_F(RenderTest, WhatSticksOutOfAViewIsRepaintedWhereverItIs) {
  CView& row = AddBox(page, {20, 20, 100, 20}, kTransparent);
  CView& badge = AddBox(row, {90, 30, 40, 40}, kWhite);
  CView& tip = AddBox(badge, {30, 30, 20, 20}, kRed);
  CView* added = nullptr;
  Settle();
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"recolour", [&] { tip.SetBackgroundColour(kWhite); }},
      {"move out",
       [&] {
         badge.SetPosition({150, 100});
       }},
      {"recolour there", [&] { tip.SetBackgroundColour(kRed); }},
      {"resize",
       [&] {
         tip.SetSize({60, 60});
       }},
      {"recolour the grown part", [&] { tip.SetBackgroundColour(kWhite); }},
      {"add",
       [&] {
         added = &AddBox(tip, {70, 0, 20, 20}, kRed);
       }},
      {"recolour the added", [&] { added->SetBackgroundColour(kWhite); }},
      {"turn", [&] { badge.SetRotation(90); }},
      {"recolour what turned", [&] { added->SetBackgroundColour(kRed); }},
      {"hide and show",
       [&] {
         row.SetVisible(false);
         ASSERT_TRUE(MatchesFullRepaint());
         row.SetVisible(true);
       }},
      {"remove", [&] { added->RemoveFromParent(); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    ASSERT_TRUE(MatchesFullRepaint()) << name;
  }
}

// A row out of sight is passed over with all that it holds but what sticks out of it into its window, which shows there
// as it would were it a row of its own: in a list of a few rows, which are each looked at, and in one of many.
TEST_F(RenderTest, WhatSticksOutOfARowOutOfSightIntoItsWindowShows) {
  for (const int count : {8, 100}) {
    SCOPED_TRACE(count);
    CView& viewport = AddBox(page, {20, 20, 100, 100}, kTransparent);
    viewport.SetClipChildren(true);
    CView& list = AddBox(viewport, {0, -40, 100, count * 20}, kTransparent);
    std::vector<CView*> rows;
    for (int i = 0; i < count; ++i) rows.push_back(&AddBox(list, {0, i * 20, 100, 20}, i == 3 ? kRed : kTransparent));
    // The first row lies above the window and reaches down into it; the seventh lies below and reaches up.
    const std::pair<CView*, Rect> parts[] = {{rows[0], {10, 30, 50, 20}}, {rows[6], {30, -30, 40, 20}}};
    std::vector<CView*> added;
    for (const auto& [row, frame] : parts) added.push_back(&AddBox(*row, frame, kWhite));
    Settle();
    runtime().renderer().InvalidateScreen();
    Settle();
    const std::vector<uint32_t> stuck_out = Screen();

    for (CView* part : added) part->RemoveFromParent();
    for (const auto& [row, frame] : parts) AddBox(list, frame.Translated(row->GetPosition()), kWhite);
    Settle();
    runtime().renderer().InvalidateScreen();
    Settle();
    EXPECT_TRUE(Screen() == stuck_out);
    viewport.RemoveFromParent();
    Settle();
  }
}

TEST_F(RenderTest, ARowOfAWhollyRepaintedListIsStillRepaintedOnceTheListMoves) {
  CView& viewport = AddBox(page, {0, 0, 100, 100}, kTransparent);
  viewport.SetClipChildren(true);
  std::vector<CView*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(&AddBox(viewport, {0, i * 20, 100, 20}, kRed));
  Settle();
  // Each step leaves the viewport wholly waiting to be repainted, then changes what is inside it.
  const std::function<void()> steps[] = {
      [&] { viewport.SetBackgroundColour(kWhite); },
      [&] { viewport.SetX(150); },
      [&] { page.SetY(40); },
      [&] { viewport.SetClipChildren(false); },
  };
  for (const auto& step : steps) {
    viewport.SetNeedsRender();
    rows[1]->SetBackgroundColour(kWhite);
    step();
    rows[2]->SetX(rows[2]->GetX() + 7);
    rows[3]->SetBackgroundColour(Color{0xFF2DD4BF});
    ASSERT_TRUE(MatchesFullRepaint());
    rows[4]->SetWidth(rows[4]->GetWidth() - 9);
    ASSERT_TRUE(MatchesFullRepaint());
  }
}

// Content that fills a turned window moves along the turn, not as the screen would move its pixels, and shows all over
// the window's upright clip, far beyond the box of the turned window that is cut to that clip.
TEST_F(RenderTest, ContentMovedInsideATurnedWindowIsRepaintedWhereverItShows) {
  CView& window = AddBox(page, {100, 100, 100, 40}, kTransparent);
  window.SetClipChildren(true);
  window.SetRotation(200);
  CView& content = AddBox(window, {-120, -50, 240, 100}, kRed);
  AddBox(content, {0, 0, 120, 50}, kWhite);
  Settle();
  for (const Point position : {Point{-120, -20}, Point{-90, -20}, Point{-90, -50}}) {
    content.SetPosition(position);
    ASSERT_TRUE(MatchesFullRepaint()) << position.x << ", " << position.y;
  }
}

// A list that fills its window keeps the pixels already drawn, moved along, over a backdrop of one colour.
TEST_F(ScrolledListTest, AScrolledListPaintsOnlyTheRowsThatComeIntoSight) {
  MoveTo({60, 60});
  Settle();
  const auto draws = [&] {
    int sum = 0;
    for (Disc* row : rows) sum += std::exchange(row->draws, 0);
    return sum;
  };
  const auto row_at = [&](int y) { return rows[(y - list.GetY()) / kRowHeight]; };
  // Of the 11 rows in sight. With what else changes in the same frame, before the list moves and after. A row that
  // changes before the move is painted where it went; the thumb and the pointer above the list are painted where they
  // were and where they are.
  const struct {
    int by;
    int most_draws;
    std::function<void()> before;
    std::function<void()> after;
  } steps[] = {
      {-5, 2, {}, {}},
      {-7, 3, [&] { row_at(50)->view().SetColour(kRed); }, {}},
      {3, 4, {}, [&] { thumb.SetY(thumb.GetY() + 9); }},
      {-19, 6, [&] { thumb.SetVisible(false); }, [&] { thumb.SetVisible(true); }},
      {-12, 6,
       [&] {
         MoveTo({70, 90});
       },
       [&] { row_at(30)->view().SetColour(kWhite); }},
      {-8,
       5,
       {},
       [&] {
         MoveTo({30, 40});
       }},
      {-99, 6, {}, {}},
      {-300, 11, {}, {}},
  };
  draws();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.by);
    if (step.before) step.before();
    list.SetY(list.GetY() + step.by);
    if (step.after) step.after();
    Settle();
    EXPECT_LE(draws(), step.most_draws);
    ASSERT_TRUE(MatchesFullRepaint());
    draws();
  }
  // Twice in one frame, with a change in between.
  list.SetY(list.GetY() - 4);
  row_at(70)->view().SetColour(kRed);
  list.SetY(list.GetY() - 6);
  ASSERT_TRUE(MatchesFullRepaint());

  // What lies under the list is no longer one colour, so the list is painted whole.
  CView& below = AddBox(viewport, {0, 40, 100, 10}, kWhite);
  below.SendToBack();
  Settle();
  draws();
  list.SetY(list.GetY() - 5);
  Settle();
  EXPECT_EQ(draws(), 11);
  EXPECT_TRUE(MatchesFullRepaint());
}

// Only what moves along pixel for pixel is slid. What sticks out of a row is painted wherever it reaches, whether the
// row's own box is in the window or not, and so it moves along as the row comes into sight or leaves it; a turned row
// is drawn afresh at each place, so the window is painted whole.
TEST_F(ScrolledListTest, AListIsSlidAsPixelsOnlyWhereItsRowsWouldBePaintedTheSame) {
  Settle();
  const auto draws = [&] {
    int sum = 0;
    for (Disc* row : rows) sum += std::exchange(row->draws, 0);
    return sum;
  };
  const Color teal{0xFF2DD4BF};
  // Each case sets the list up, settles it, and then moves it.
  const struct {
    const char* name;
    int most_draws;
    std::function<void()> set_up;
    std::function<void()> move;
  } steps[] = {
      {"a row below the window with a part reaching up into it comes into sight", 3,
       [&] {
         AddBox(rows[10]->view(), {20, -30, 40, 20}, teal);
       },
       [&] { list.SetY(-10); }},
      {"and leaves again as the list goes back down", 3, [] {}, [&] { list.SetY(0); }},
      {"a row with a part reaching down leaves the window at the top", 3,
       [&] {
         AddBox(rows[0]->view(), {0, 20, 100, 30}, teal);
       },
       [&] { list.SetY(-25); }},
      {"a part that sticks out within the window moves along", 2,
       [&] {
         AddBox(rows[4]->view(), {20, 15, 40, 20}, teal);
       },
       [&] { list.SetY(-30); }},
      {"a turned row in sight", 11, [&] { rows[5]->view().SetRotation(326); }, [&] { list.SetY(-37); }},
      {"there and back in one frame, with a change between that the window cuts off", 11,
       [&] {
         rows[5]->view().SetRotation(0);
         list.SetY(-137);
       },
       [&] {
         list.SetY(-110);
         rows[15]->view().SetColour(kRed);
         list.SetY(-147);
       }},
      {"a turned view inside a row that clips", 11,
       [&] {
         rows[10]->view().SetClipChildren(true);
         AddBox(rows[10]->view(), {10, 2, 30, 16}, teal).SetRotation(30);
       },
       [&] { list.SetY(-150); }},
  };
  for (const auto& [name, most_draws, set_up, move] : steps) {
    SCOPED_TRACE(name);
    set_up();
    Settle();
    draws();
    move();
    Settle();
    EXPECT_LE(draws(), most_draws);
    ASSERT_TRUE(MatchesFullRepaint());
  }
}

// During a slide and after it the screen moves its own pixels and only what is painted is right in the frame; the
// screen shows the views as they stand at every pass, and the frame is the screen again when it is asked to be,
// whatever changed on the way and however far it lags.
TEST_P(RandomScrolledListTest, AFrameLeftBehindBySlidingListsCatchesUpWithTheScreen) {
  std::mt19937 random(GetParam());
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  Settle();
  const auto frame_is_screen = [&] { return SameColours(runtime().renderer().frame().Samples(), display().pixels()); };
  const auto screen_is_views = [&] {
    Bitmap views = *Bitmap::Create(runtime().renderer().frame().GetSize());
    CViewCaches caches;
    CCompositor(views, views.Bounds(), caches).Paint(runtime().root());
    return SameColours(views.Samples(), display().pixels());
  };
  const auto row_in_sight = [&] { return rows[std::clamp(-list.GetY() / kRowHeight + pick(0, 10), 0, kRows - 1)]; };
  const std::function<void()> changes[] = {
      [] {},
      [&] { row_in_sight()->view().SetColour(pick(0, 1) ? kRed : kWhite); },
      [&] { row_in_sight()->view().SetBackgroundColour(pick(0, 1) ? kRed : kTransparent); },
      [&] { thumb.SetY(pick(0, 180)); },
      [&] {
        MoveTo({pick(0, 150), pick(0, 240)});
      },
      [&] {
        AddBox(row_in_sight()->view(), {pick(0, 80), pick(-40, 40), 20, 15}, Color{0xFF2DD4BF});
      },
      [&] { row_in_sight()->view().SetRotation(pick(0, 3) ? 0 : pick(0, 359)); },
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    for (int steps = pick(1, 6); steps > 0; --steps) {
      changes[pick(0, std::size(changes) - 1)]();
      // Mostly up, as scrolling down the list moves it, now and then down, or far enough to be painted whole.
      const int by = pick(0, 9) == 0 ? pick(1, 15) : -pick(1, pick(0, 9) ? 25 : 250);
      list.SetY(std::clamp(list.GetY() + by, viewport.GetHeight() - list.GetHeight(), 0));
      changes[pick(0, std::size(changes) - 1)]();
      // A slide's last step lets the list go, as may a slide cut short.
      runtime().renderer().HoldShifts(list, steps > 1 ? pick(0, 9) != 0 : pick(0, 1) != 0);
      // As a screenshot taken between a step and its frame does.
      if (pick(0, 9) == 0) runtime().renderer().CatchUp(runtime().root());
      runtime().renderer().Render(runtime().root());
      ASSERT_TRUE(screen_is_views());
      if (pick(0, 4) == 0) {
        runtime().renderer().CatchUp(runtime().root());
        ASSERT_TRUE(frame_is_screen());
      }
    }
    runtime().renderer().HoldShifts(list, false);
    Settle();
    ASSERT_TRUE(screen_is_views());
    // Now and then only, so that the next rounds start from a frame left behind.
    if (pick(0, 3) == 0) {
      runtime().renderer().CatchUp(runtime().root());
      ASSERT_TRUE(frame_is_screen());
    }
    if (pick(0, 3) == 0) ASSERT_TRUE(MatchesFullRepaint());
  }
  runtime().renderer().CatchUp(runtime().root());
  EXPECT_TRUE(frame_is_screen());
  EXPECT_TRUE(MatchesFullRepaint());
}

// While the frame lags behind the screen, what changes is painted where the screen shows it, and also where the frame's
// pixels, once moved, will show it: after a pass that slides or not, and after a move back down, which brings in what
// lay outside the window when it changed.
TEST_F(ScrolledListTest, AFrameLeftBehindBySlidingIsRepaintedWhereverWhatChangedWillShow) {
  // Away from the rows that change, which it would otherwise take along to be repainted.
  thumb.SetY(150);
  Settle();
  CRenderer& renderer = runtime().renderer();
  const auto frame_is_screen = [&] { return SameColours(renderer.frame().Samples(), display().pixels()); };
  renderer.HoldShifts(list, true);
  list.SetY(-12);
  renderer.Render(runtime().root());
  rows[4]->view().SetBackgroundColour(kRed);
  renderer.Render(runtime().root());
  renderer.CatchUp(runtime().root());
  EXPECT_TRUE(frame_is_screen());

  list.SetY(-57);
  renderer.Render(runtime().root());
  // All but its last three rows lie above the window.
  rows[2]->view().SetBackgroundColour(kRed);
  list.SetY(-49);
  renderer.HoldShifts(list, false);
  EXPECT_TRUE(MatchesFullRepaint());
}

// An output that will not move its own pixels is sent the whole window instead, so that it shows no stale rows.
TEST_F(ScrolledListTest, AScrolledListIsShownWholeByAnOutputThatCannotMoveItsPixels) {
  Settle();
  static decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) blt;
  EFI_GRAPHICS_OUTPUT_PROTOCOL& output = runtime().surface().output();
  blt = std::exchange(output.Blt, [](EFI_GRAPHICS_OUTPUT_PROTOCOL* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                                     EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
                                     size_t x, size_t y, size_t width, size_t height, size_t delta) EFIAPI {
    if (operation == EfiBltVideoToVideo) return EFI_UNSUPPORTED;
    return blt(self, buffer, operation, source_x, source_y, x, y, width, height, delta);
  });
  for (const int by : {-7, -13, 5}) {
    SCOPED_TRACE(by);
    list.SetY(list.GetY() + by);
    Settle();
    EXPECT_TRUE(MatchesFullRepaint());
  }
  output.Blt = blt;
}

// The page's background is left out under opaque panels, even inside containers, but only where they are painted whole.
TEST_F(RenderTest, ThePageIsFilledWhereverNoPanelCoversItWhole) {
  CView& plain = AddBox(page, {40, 30, 100, 80}, kTransparent);
  AddBox(plain, {20, 10, 40, 30}, kRed);
  CView& clipping = AddBox(page, {160, 30, 50, 50}, kTransparent);
  clipping.SetClipChildren(true);
  AddBox(clipping, {30, 30, 60, 60}, kRed);
  CView& faded = AddBox(page, {40, 150, 100, 60}, kTransparent);
  faded.SetAlpha(128);
  AddBox(faded, {0, 0, 100, 60}, kRed);
  CView& turned = AddBox(page, {180, 150, 60, 60}, kTransparent);
  turned.SetRotation(30);
  AddBox(turned, {10, 10, 40, 40}, kRed);
  Settle();
  const std::vector<uint32_t> fresh = Screen();

  // What stood over them last is what a background left out would show.
  CoverAndUncover();
  EXPECT_TRUE(std::ranges::equal(display().pixels(), fresh));
  EXPECT_EQ(ColourAt({80, 50}), kRed);
  EXPECT_EQ(ColourAt({220, 70}), kGround);
}

// A field's well is left unfilled by the page only where its fill is opaque: beside the rounded corners, under a
// translucent fill or without one, the page shows through.
TEST_F(RenderTest, ThePageIsFilledUnderAFieldWhereverItsFillLetsItShow) {
  for (const auto& [fill, filled] : {std::pair{kRed, true}, {kRed.WithAlpha(128), true}, {kRed, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << fill.argb << " filled " << filled);
    CEditControl& field = page.Add<CEditControl>();
    field.view().SetFrame({40, 40, 200, 60});
    field.SetFillColour(fill);
    field.view().SetFill(filled);
    Settle();
    const std::vector<uint32_t> fresh = Screen();
    CView& cover = CoverAndUncover();
    EXPECT_TRUE(std::ranges::equal(display().pixels(), fresh));
    cover.RemoveFromParent();
    field.view().RemoveFromParent();
    Settle();
  }
}

TEST_F(RenderTest, ARequestMadeWhileDrawingIsServed) {
  auto& disc = page.Add<Disc>(Rect{0, 0, 50, 50});
  disc.view().SetCached(true);
  disc.on_draw = [&] { disc.view().SetColour(kRed); };
  EXPECT_EQ(ColourAt({25, 25}), kRed);
}

TEST_F(RenderTest, AViewIsDrawnWithoutItsCacheWhenMemoryIsShort) {
  page.Add<Disc>(Rect{0, 0, 50, 50}).view().SetCached(true);
  machine().heap().allocation_fault().Arm(1);
  EXPECT_EQ(ColourAt({25, 25}), kWhite);
  EXPECT_TRUE(machine().heap().allocation_fault().struck());
}

TEST_F(RenderTest, RestoresTheSavedScreen) {
  Settle();
  runtime().surface().SaveScreen();
  page.SetBackgroundColour(kRed);
  EXPECT_EQ(ColourAt({319, 239}), kRed);
  runtime().surface().RestoreScreen();
  EXPECT_EQ(ColourAt({319, 239}), kGround);
}

TEST(DirtyRegionTest, NeverOverlapsAndOverflowsIntoTheScreen) {
  CDirtyRegion region({0, 0, 1000, 1000});
  region.Add({0, 0, 10, 10});
  region.Add({0, 20, 50, 10});
  region.Add({40, 0, 10, 25});  // Misses the first, until it has joined the second.
  EXPECT_THAT(region.rects(), testing::ElementsAre(Rect{0, 0, 50, 30}));
  for (int i = 1; i < 40; ++i) region.Add({i * 20, 100, 10, 10});
  EXPECT_FALSE(region.IsWholeScreen());
  region.Add({0, 500, 1, 1});
  EXPECT_TRUE(region.IsWholeScreen());
}

}  // namespace
}  // namespace vantrel::gui
