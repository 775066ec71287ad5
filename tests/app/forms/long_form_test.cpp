#include "app/advanced/advanced_page.h"
#include "board/variable_form_set.h"
#include "engine/questions/control_value.h"
#include "tests/app/forms/rows_data.h"
#include "tests/app/forms/rows_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using engine::ControlType;
using testing::Contains;
using testing::Not;

// The voltage curve's 200 rows, repeated into a long form. Keys that jump far make only the rows where they land, and
// must end where the row-by-row walk over every row ends.
class LongForm : public SetupTest {
 protected:
  void SetUp() override {
    EnterSetup();
    if (!session().IsShowing<AdvancedPage>()) Press(SCAN_F7);
    Settle(kSlideMs);
    engine::Engine& engine = driver().engine;
    curve_ = &*std::ranges::max_element(engine.tables.pages(), {},
                                        [](const engine::Page& page) { return page.controls.size(); });
    original_ = curve_->controls;
    for (const engine::Page& page : engine.tables.pages()) {
      for (const ControlPtr& control : page.controls) {
        if (control->type == ControlType::kSubtitle && !subtitle_) subtitle_ = control;
        if (control->type == ControlType::kText && !text_) text_ = control;
        if (control->type == ControlType::kText && session().String(control->handle, control->prompt) == u":--:") {
          line_ = control;
        }
        if (control->type == ControlType::kCheckbox &&
            session().String(control->handle, control->prompt) == u"Custom Voltage Curve") {
          switch_ = control;
        }
      }
    }
    ASSERT_TRUE(subtitle_ && text_ && line_ && switch_);
    for (const engine::Page& page : engine.tables.pages()) {
      for (size_t i = 1; i < page.controls.size(); ++i) {
        const ControlPtr& control = page.controls[i];
        if (control->type == ControlType::kGoto &&
            session().String(control->handle, control->prompt) == u"Add-in Device") {
          links_ = {page.controls[i - 1], control};
        }
      }
    }
    ASSERT_EQ(links_.size(), 2U);
  }

  // Until it is on, every row of the curve is greyed.
  void SetCurve(bool on) {
    machine().Call([&] {
      EXPECT_EQ(engine::WriteWorkingValueIfChanged(driver().engine, *switch_, BytesOf(uint8_t{on})), EFI_SUCCESS);
      session().RefreshCurrentPage();
    });
    Settle(kSlideMs);
  }

  // A driver publishes a form set of its own, or withdraws it: the links to other drivers' form sets gain a row or lose
  // one, and the form shown is refreshed.
  void Publish(bool publish) {
    if (!std::exchange(attached_, true)) machine().Attach<board::VariableFormSet>();
    published_ = publish;
    auto& card = machine().Get<board::VariableFormSet>();
    ASSERT_EQ(machine().Call([&] { return publish ? card.Publish(fixtures::rows::kPackageList) : card.Withdraw(); }),
              EFI_SUCCESS);
    Settle(kSlideMs);
  }

  // The first `rows` of the curve `repeats` times, then `tail`, shown afresh. With `walked`, every row is made first,
  // as a walk from the top makes them, and the list is back at its top. Both start with Home.
  void Show(size_t rows, int repeats, const std::vector<ControlPtr>& tail, bool walked,
            const std::vector<ControlPtr>& head = {}) {
    std::vector<ControlPtr> controls;
    for (const auto& row : head) controls.push_back(std::make_shared<engine::Control>(*row));
    for (int i = 0; i < repeats; ++i) {
      for (size_t row = 0; row < std::min(rows, original_.size()); ++row) {
        controls.push_back(i == 0 ? original_[row] : std::make_shared<engine::Control>(*original_[row]));
      }
    }
    for (const auto& row : tail) controls.push_back(std::make_shared<engine::Control>(*row));
    Show(controls, walked);
  }
  // These controls, shown afresh.
  void Show(const std::vector<ControlPtr>& controls, bool walked) {
    machine().Call([&] {
      curve_->controls.clear();
      for (const auto& control : controls) curve_->controls.push_back(control);
      session().Get<AdvancedPage>().ShowFormPage(curve_->index);
    });
    Settle(kSlideMs);
    // Away from the form, where the pointer would light a row.
    board().Find<board::PointerInput>()->Report({1000, 700}, PointerCode::kNone);
    if (walked) MakeEveryRow();
    Press(SCAN_HOME);
    Settle(kSlideMs);
  }
  // Scrolls down the whole list a sight at a time, which makes every row from the top on, and back to where it was.
  void MakeEveryRow() {
    machine().Call([&] {
      const gui::CView& items = Items();
      auto& area = *items.GetParent()->ControllerAs<gui::CScrollArea>();
      const Point was = items.GetPosition();
      for (int y = 0; y < items.GetHeight(); y += items.GetParent()->GetHeight()) area.ScrollTo({0, -y});
      area.ScrollTo(was);
    });
    Settle(kSlideMs);
  }
  // The question furthest down, opened by its row as a favourite opens it.
  void OpenLastQuestion() {
    const auto& controls = curve_->controls.all();
    const auto last = std::ranges::find_if(controls.rbegin(), controls.rend(), &engine::Control::question_id);
    machine().Call([&] { session().Get<AdvancedPage>().ShowQuestion(**last); });
    Settle(kSlideMs);
  }
  // The driver gives the form controls of its own, the same as before, while it is shown.
  void RebuildForm() {
    machine().Call([&] {
      engine::PageControls fresh;
      for (const auto& control : curve_->controls) fresh.push_back(std::make_shared<engine::Control>(*control));
      curve_->controls = fresh;
      session().RefreshCurrentPage();
    });
    Settle(kSlideMs);
  }

  const gui::CView& Items() {
    const gui::CView* area = session().runtime().focus().GetFocused();
    while (area && !area->ControllerAs<gui::CScrollArea>()) area = area->GetParent();
    return *area->GetFirstChild();
  }
  int RowsMade() { return Items().GetChildCount(); }
  // Where the focused row stands on the screen.
  int FocusedTop() { return session().runtime().focus().GetFocused()->GetControlledAncestor()->GetBounds().y; }
  // Each made row, and each view that stands for rows, starts where the one before ends.
  void ExpectRowsInPlace() {
    int bottom = 0;
    for (const gui::CView* item = Items().GetFirstChild(); item; item = item->GetNextSibling()) {
      if (!item->IsVisible()) continue;
      ASSERT_EQ(item->GetY(), bottom) << "a gap or an overlap";
      bottom = item->GetFrame().Bottom();
    }
  }

  // The focused row, and the form and its help as they are drawn: the readings and the clock beside them are left out.
  struct Seen {
    std::vector<std::string> focused;
    std::vector<uint32_t> pixels;
    bool operator==(const Seen&) const = default;
  };
  Seen Look(bool settled = true, bool without_thumb = false) {
    if (settled) Settle(kSlideMs);
    const Rect sight = Items().GetParent()->GetBounds();
    const auto pixels = machine().display().pixels();
    const auto width = static_cast<ptrdiff_t>(machine().display().size().width);
    const auto height = static_cast<ptrdiff_t>(machine().display().size().height);
    Seen seen{FocusedRow(), {}};
    for (ptrdiff_t y = kFormTop; y < height; ++y) {
      seen.pixels.insert(seen.pixels.end(), pixels.begin() + y * width, pixels.begin() + y * width + kFormRight);
      if (!without_thumb || y < sight.y || y >= sight.Bottom()) continue;
      std::fill(seen.pixels.end() - (kFormRight - sight.Right() + kThumbLane),
                seen.pixels.end() - (kFormRight - sight.Right()), 0);
    }
    return seen;
  }
  void Drag(int from_y, int to_y) {
    const Rect box = Items().GetParent()->GetBounds();
    const int x = box.Right() - 4;
    const std::pair<Point, PointerCode> drag[] = {{{x, from_y}, PointerCode::kNone},
                                                  {{x, from_y}, PointerCode::kLeftButton},
                                                  {{x, to_y}, PointerCode::kLeftButton},
                                                  {{x, to_y}, PointerCode::kNone}};
    for (const auto& [at, code] : drag) {
      board().Find<board::PointerInput>()->Report(at, code);
      Settle();
    }
  }

  static constexpr int kFormTop = 120;
  // The thumb's lane, at the right of the list.
  static constexpr int kThumbLane = 10;
  static constexpr int kFormRight = 832;
  engine::Page* curve_ = nullptr;
  engine::PageControls original_;
  ControlPtr subtitle_;
  ControlPtr text_;
  // A line between rows, lower than a row.
  ControlPtr line_;
  ControlPtr switch_;
  // The separator and the row that stand for the links to other drivers' form sets.
  std::vector<ControlPtr> links_;
  bool attached_ = false;
  bool published_ = false;
};

// Each step is a key, or one of these.
enum Step : uint16_t { kDrag = 0x1000, kCurveOff, kCurveOn, kUpPastSight, kOpenLast, kRebuild, kPublish, kWithdraw };
struct Case {
  const char* name;
  // How many of the curve's rows, and how often.
  size_t rows;
  int repeats;
  // What follows them: subtitles and texts, which cannot take the focus, or with `lines` lines lower than a row, which
  // the rows not made are not taken to be. Those show the same rows, and only the thumb may differ.
  int tail_texts;
  std::vector<uint16_t> steps;
  // Each frame of the slides, not only where they end.
  bool frames = false;
  bool lines = false;
  // The links to other drivers' form sets before the rows.
  bool links = false;
};

TEST_F(LongForm, AJumpEndsWhereTheWalkOverEveryRowEnds) {
  const Case cases[] = {
      {"the board's own form, frame by frame",
       SIZE_MAX,
       1,
       0,
       {SCAN_END, SCAN_UP, SCAN_PAGE_UP, SCAN_HOME, SCAN_END, SCAN_HOME},
       true},
      {"End, then back up",
       SIZE_MAX,
       5,
       0,
       {SCAN_END, SCAN_UP, SCAN_UP, SCAN_PAGE_UP, SCAN_PAGE_UP, SCAN_DOWN, SCAN_HOME, SCAN_DOWN}},
      {"down the pages, End and Home",
       SIZE_MAX,
       5,
       0,
       {SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_END, SCAN_PAGE_UP, SCAN_HOME}},
      {"the thumb", SIZE_MAX, 5, 0, {kDrag, SCAN_PAGE_DOWN, SCAN_UP, SCAN_PAGE_UP, SCAN_END, SCAN_UP}},
      {"rows that only inform at the end", SIZE_MAX, 3, 40, {SCAN_END, SCAN_UP, SCAN_PAGE_UP, SCAN_END, SCAN_HOME}},
      {"rows greyed and freed again",
       SIZE_MAX,
       3,
       2,
       {SCAN_END, kCurveOff, SCAN_UP, SCAN_END, kCurveOn, SCAN_END, SCAN_UP, kCurveOff, SCAN_HOME, SCAN_END}},
      {"every row greyed", SIZE_MAX, 2, 2, {kCurveOff, SCAN_END, SCAN_HOME, SCAN_PAGE_DOWN, SCAN_END}},
      {"the last question opened, then back up",
       SIZE_MAX,
       5,
       0,
       {kOpenLast, SCAN_UP, SCAN_PAGE_UP, SCAN_UP, SCAN_HOME, SCAN_DOWN, kOpenLast, SCAN_DOWN, SCAN_END}},
      {"the last question opened with texts after it",
       SIZE_MAX,
       3,
       40,
       {kOpenLast, SCAN_PAGE_UP, SCAN_DOWN, SCAN_END, SCAN_HOME}},
      {"the form rebuilt far down",
       SIZE_MAX,
       5,
       0,
       {SCAN_PAGE_DOWN, kRebuild, SCAN_UP, kOpenLast, kRebuild, SCAN_PAGE_UP, SCAN_UP, SCAN_HOME, kRebuild, SCAN_END}},
      {"the form rebuilt with its rows greyed",
       SIZE_MAX,
       3,
       2,
       {kOpenLast, kCurveOff, kRebuild, SCAN_UP, SCAN_HOME, kCurveOn, kRebuild, SCAN_END}},
      {"shorter than the sight", 6, 1, 2, {SCAN_END, SCAN_UP, SCAN_HOME, SCAN_PAGE_DOWN, SCAN_END}},
      {"lower rows before the end",
       SIZE_MAX,
       2,
       60,
       {SCAN_END, SCAN_PAGE_UP, SCAN_PAGE_UP, SCAN_UP, SCAN_PAGE_UP, SCAN_DOWN, SCAN_END, SCAN_HOME},
       false,
       true},
      {"a driver's links coming and going above the rows",
       SIZE_MAX,
       5,
       0,
       {SCAN_END, SCAN_UP, kPublish, SCAN_UP, kWithdraw, SCAN_PAGE_UP, kPublish, SCAN_HOME, SCAN_DOWN, kWithdraw,
        SCAN_END, kPublish, SCAN_HOME, kWithdraw},
       false,
       false,
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<ControlPtr> tail;
    for (int i = 0; i < test.tail_texts; ++i) {
      tail.push_back(test.lines ? (i % 3 ? line_ : original_[1]) : i % 2 ? text_ : subtitle_);
    }
    std::vector<Seen> seen[2];
    for (const bool walked : {true, false}) {
      SetCurve(true);
      Show(test.rows, test.repeats, tail, walked, test.links ? links_ : std::vector<ControlPtr>());
      for (const uint16_t step : test.steps) {
        const Rect box = Items().GetParent()->GetBounds();
        switch (step) {
          case kDrag: Drag(box.y + 4, box.y + box.height / 2); break;
          case kCurveOff: SetCurve(false); break;
          case kCurveOn: SetCurve(true); break;
          // Both make the list afresh: the walk makes every row again where it lands.
          case kOpenLast:
          case kRebuild:
            step == kOpenLast ? OpenLastQuestion() : RebuildForm();
            if (walked) MakeEveryRow();
            break;
          // The refresh makes the list afresh: the focus stays with its question, and the link is there or not.
          case kPublish:
          case kWithdraw: {
            const std::vector<std::string> focused = FocusedRow();
            Publish(step == kPublish);
            EXPECT_EQ(FocusedRow(), focused);
            if (walked) MakeEveryRow();
            break;
          }
          default:
            machine().Press({step});
            // Each frame of a slide as it stands just before the next one: making rows takes the machine a
            // moment, by which a frame may be drawn a little later.
            if (!test.frames) break;
            int y = Items().GetY();
            size_t blts = SIZE_MAX;
            Seen frame;
            for (uint64_t ms = 0; ms < kSlideMs; ++ms) {
              if (std::exchange(blts, machine().display().counts().blts) != blts) frame = Look(false);
              Settle(1);
              if (std::exchange(y, Items().GetY()) != y) seen[walked].push_back(frame);
            }
        }
        seen[walked].push_back(Look(true, test.lines));
        if (test.links && step == SCAN_HOME) EXPECT_EQ(std::ranges::count(Texts(), "Test Rows"), published_ ? 1 : 0);
      }
    }
    ASSERT_EQ(seen[false].size(), seen[true].size());
    for (size_t i = 0; i < seen[false].size(); ++i) {
      EXPECT_EQ(seen[false][i].focused, seen[true][i].focused) << "look " << i;
      EXPECT_TRUE(seen[false][i].pixels == seen[true][i].pixels) << "look " << i;
    }
  }
}

// Rows lower than a line far down the form: End and the thumb pass over them, and the keys that go back up make them in
// the hole above the sight. The list moves by as much as they differ from their share, so the rows in sight stay.
TEST_F(LongForm, RowsMadeAboveTheSightMoveNothingInSight) {
  const struct {
    const char* name;
    // A line, lower than a row, after so many of the curve's rows.
    size_t every;
    std::vector<uint16_t> steps;
  } cases[] = {
      {"End, then Up past the sight twice", 3, {SCAN_END, kUpPastSight, kUpPastSight, SCAN_HOME}},
      {"End, Up past the sight, Home and End", 2, {SCAN_END, kUpPastSight, SCAN_HOME, SCAN_END}},
      {"the thumb, then Up past the sight", 2, {kDrag, kUpPastSight, SCAN_END, SCAN_HOME}},
      {"End, Page Up", 2, {SCAN_END, SCAN_PAGE_UP}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // After each step: the focused row and where it stands on the screen.
    std::vector<std::pair<std::vector<std::string>, int>> seen[2];
    for (const bool walked : {true, false}) {
      // The curve's own rows first, where the focus is found again; the rest of their own, so that the form is shown
      // afresh.
      std::vector<ControlPtr> controls;
      for (int repeat = 0; repeat < 3; ++repeat) {
        for (size_t row = 0; row < original_.size(); ++row) {
          controls.push_back(repeat == 0 ? original_[row] : std::make_shared<engine::Control>(*original_[row]));
          if (row % test.every == 0) controls.push_back(std::make_shared<engine::Control>(*line_));
        }
      }
      SetCurve(true);
      // The form shown anew takes the focus back to the row where it was, and would make every row down to it.
      machine().Call([&] { session().Get<AdvancedPage>().ShowQuestion(*original_[1]); });
      Show(controls, walked);
      for (const uint16_t step : test.steps) {
        SCOPED_TRACE(testing::Message() << "step " << step << (walked ? ", walked" : ""));
        const Rect sight = Items().GetParent()->GetBounds();
        if (step == kDrag) {
          Drag(sight.y + 4, sight.y + sight.height / 2);
        } else {
          // Up past the top of the sight: a key for each ten pixels of it. Each key's slide frame by frame.
          for (int up = 0; up < (step == kUpPastSight ? sight.height / 10 : 1); ++up) {
            machine().Press({step == kUpPastSight ? uint16_t{SCAN_UP} : step});
            const gui::CView* focused = nullptr;
            int was = 0;
            int moving = 0;
            for (uint64_t ms = 0; ms < kSlideMs; ++ms) {
              Settle(1);
              ExpectRowsInPlace();
              const int now = FocusedTop();
              if (std::exchange(focused, session().runtime().focus().GetFocused()) != focused) was = now;
              if (now == was) continue;
              // The slide takes it one way only; rows that are made above it do not take it back.
              if (moving == 0) moving = now - was;
              EXPECT_EQ(now > was, moving > 0)
                  << "at " << ms << " ms, from " << was << " to " << now << ", first by " << moving;
              was = now;
            }
          }
        }
        Settle(kSlideMs);
        ExpectRowsInPlace();
        const gui::CView& first = *Items().GetFirstChild();
        const gui::CView* last = &first;
        while (last->GetNextSibling()) last = last->GetNextSibling();
        if (step == SCAN_HOME) {
          EXPECT_EQ(first.GetBounds().y, sight.y);
          EXPECT_TRUE(first.GetController()) << "a hole at the top";
        }
        if (step == SCAN_END) {
          EXPECT_EQ(last->GetBounds().Bottom(), sight.Bottom());
          EXPECT_TRUE(last->GetController()) << "a hole at the end";
        }
        seen[walked].emplace_back(FocusedRow(), FocusedTop());
      }
    }
    EXPECT_EQ(seen[false], seen[true]);
  }
}

// End on 20,000 rows makes a few screens of them, and Up and Home after it go on from there.
TEST_F(LongForm, EndMakesOnlyTheRowsWhereItLands) {
  SetCurve(true);
  Show(SIZE_MAX, 100, {}, false);
  const int before = RowsMade();
  Press(SCAN_END);
  Settle(kSlideMs);
  EXPECT_THAT(FocusedRow(), Contains("Core 7 at 4700 MHz (mV)"));
  EXPECT_LT(RowsMade(), before + 150);
  const Rect sight = Items().GetParent()->GetBounds();
  const gui::CView* focused = session().runtime().focus().GetFocused();
  EXPECT_EQ(focused->GetControlledAncestor()->GetBounds().Bottom(), sight.Bottom());

  Press(SCAN_UP);
  EXPECT_THAT(FocusedRow(), Not(Contains("Core 7 at 4700 MHz (mV)")));
  EXPECT_THAT(FocusedRow(), Contains(testing::HasSubstr("Core 7 at")));
  Press(SCAN_HOME);
  Press(SCAN_DOWN);
  EXPECT_THAT(FocusedRow(), Contains("Core 0 at 2400 MHz (mV)"));
  EXPECT_LT(RowsMade(), before + 300);
}

// The ticks reach the rows that have something to do at them, found again as rows are made: a clock made by End,
// long after the ticks began, keeps time.
TEST_F(LongForm, ARowMadeLongAfterTheTicksBeganIsTicked) {
  ControlPtr clock;
  for (const engine::Page& page : driver().engine.tables.pages()) {
    for (const ControlPtr& control : page.controls) {
      if (control->type == ControlType::kTime && !clock) clock = control;
    }
  }
  ASSERT_TRUE(clock);
  SetCurve(true);
  Show(SIZE_MAX, 5, {clock}, false);
  Settle(3000);
  Press(SCAN_END);
  Settle(kSlideMs);
  const std::vector<std::string> shown = FocusedRow();
  ASSERT_THAT(shown, Contains(testing::HasSubstr("Time")));
  Settle(3000);
  EXPECT_NE(FocusedRow(), shown);
}

// A driver's periodic action at the end of 20,000 rows is called at each of its intervals, once the form is shown,
// opened at its last question or rebuilt by its driver, though the rows before it are not made.
TEST_F(LongForm, APeriodicActionFarDownIsCalledWithoutTheRowsBeforeIt) {
  machine().Attach<board::VariableFormSet>();
  auto& card = machine().Get<board::VariableFormSet>();
  ASSERT_EQ(machine().Call([&] { return card.Publish(fixtures::rows::kPackageList); }), EFI_SUCCESS);
  Settle();
  ControlPtr pulse;
  for (const engine::Page& page : driver().engine.tables.pages()) {
    for (const ControlPtr& control : page.controls) {
      if (control->question_id == fixtures::rows::question::kPulse && control->handle == card.hii_handle()) {
        pulse = control;
      }
    }
  }
  ASSERT_TRUE(pulse && pulse->periodic_action());
  int calls = 0;
  machine().Call([&] {
    card.OnQuestion(fixtures::rows::question::kPulse,
                    [&calls](BrowserAction, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
                      ++calls;
                      return EFI_SUCCESS;
                    });
  });
  SetCurve(true);
  Show(SIZE_MAX, 100, {pulse}, false);
  const std::function<void()> ways[] = {[] {}, [&] { OpenLastQuestion(); }, [&] { RebuildForm(); }};
  for (const auto& way : ways) {
    way();
    calls = 0;
    Settle(3000);
    EXPECT_GE(calls, 2);
    EXPECT_LT(RowsMade(), 150);
  }
}

}  // namespace
}  // namespace vantrel::app
