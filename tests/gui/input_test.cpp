// The loop, the pointer and the focus.

#include "tests/gui/probe.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The log is a base of its own so that it outlives the views.
struct Logged {
  EventLog log;
};

class InputTest : protected Logged, public GuiTest {
 protected:
  Probe& AddProbe(CView& parent, const char* name, const Rect& frame = {}) {
    auto& probe = parent.Add<Probe>(name, frame, log);
    focus().AddFocusable(probe.view());
    return probe;
  }
  EventLog Take() { return std::exchange(log, {}); }
  CFocusManager& focus() { return runtime().focus(); }
  CEventManager& events() { return runtime().events(); }

  Probe& a = AddProbe(content(), "a", {0, 0, 200, 200});
  Probe& b = AddProbe(content(), "b", {300, 50, 200, 200});
};

TEST_F(InputTest, OnlyAStillPressClicks) {
  using enum PointerButton;
  const struct {
    std::vector<PointerState> reports;
    EventLog expected;
  } cases[] = {
      {{{{100, 100}, kLeft}, {{120, 80}, kNone}}, {"a down", "a up", "a click"}},
      {{{{100, 100}, kLeft}, {{121, 100}, kNone}}, {"a down", "a up"}},
      {{{{100, 100}, kLeft}, {{101, 100}, kLeft}, {{100, 100}, kNone}}, {"a down", "a drag", "a up"}},
      {{{{100, 100}, kLeft}, {{0, 0}, kLeft}, {{0, 0}, kNone}}, {"a down", "a drag", "a up"}},
      {{{{100, 100}, kLeft}, {{350, 100}, kLeft}, {{5000, 5000}, kNone}}, {"a down", "a drag", "a up"}},
      {{{{100, 100}, kLeft}, {{150, 100}, kThird}, {{160, 100}, kNone}}, {"a down", "a third", "a up"}},
      {{{{100, 100}, kRight}, {{100, 100}, kNone}, {{110, 100}, kNone}}, {}},
  };
  for (const auto& [reports, expected] : cases) {
    for (const PointerState& report : reports) Report(report.position, report.button);
    EXPECT_EQ(Take(), expected);
  }
}

TEST_F(InputTest, ClickMovesTheFocus) {
  focus().SetFocus(&a.view());
  Click({310, 70});
  EXPECT_THAT(Take(), ElementsAre("a focus", "b down", "a outside", "b up", "a blur", "b focus", "b click"));
  EXPECT_EQ(b.last_position, (Point{10, 20}));

  HoldAt({10, 10});
  MoveTo({5000, 5000});
  EXPECT_THAT(Take(), ElementsAre("a down", "b outside", "a up"));

  HoldAt({5, 5});
  runtime().pointer().CancelPointerPresses();
  MoveTo({5, 5});
  EXPECT_THAT(Take(), ElementsAre("a down", "b outside", "a up"));
}

TEST_F(InputTest, HoverFollowsThePointer) {
  a.logs_hover = b.logs_hover = true;
  for (const Point point : {Point{1, 1}, {2, 2}, {300, 50}, {500, 50}}) MoveTo(point);
  EXPECT_THAT(Take(), ElementsAre("a over", "a over", "a leave", "b over", "b leave"));
  // As when another page covers it.
  MoveTo({1, 1});
  runtime().pointer().ResetHover();
  runtime().pointer().ResetHover();
  MoveTo({2, 2});
  EXPECT_THAT(Take(), ElementsAre("a over", "a leave", "a over"));
}

TEST_F(InputTest, AViewMayBeRemovedInAnyOfItsEvents) {
  for (const std::string fatal : {"over", "down", "drag", "up", "focus", "click", "key 9", "blur"}) {
    focus().SetFocus(&a.view());
    auto& victim = AddProbe(content(), "victim", {600, 0, 100, 100});
    const CViewRef ref = &victim.view();
    victim.logs_hover = true;
    victim.on_event = [&](const std::string& event) {
      if (event != fatal) return;
      victim.view().RemoveFromParent();
      events().RunSinglePass();  // As a dialog would, while the handler is still on the stack.
      log.clear();
    };
    Drag({610, 10}, {650, 50});
    Click({610, 10});
    Press(u'\r');
    Click({10, 10});
    EXPECT_FALSE(ref) << fatal;
    EXPECT_THAT(Take(), Not(Contains(testing::StartsWith("victim")))) << fatal;
    EXPECT_EQ(focus().GetFocusCandidate(FocusCandidate::kLast), &b.view());
  }
}

TEST_F(InputTest, KeysGoToTheFocusAndThenUp) {
  focus().SetDefaultKeyView(&b.view());
  Press(SCAN_LEFT);
  EXPECT_THAT(Take(), ElementsAre("b key 1"));

  auto& first = AddProbe(a.view(), "first");
  auto& last = AddProbe(a.view(), "last");
  first.takes_keys = last.takes_keys = false;
  focus().SetFocus(&first.view());
  Press({u'\t', EFI_LEFT_SHIFT_PRESSED});
  Report({50, 50}, PointerButton::kWheelUp);
  EXPECT_THAT(Take(), ElementsAre("first focus", "first key 8", "a key 8", "first key 3", "a key 3"));
  EXPECT_EQ(events().pointer_position(), Point{});

  first.view().SetPassesKeysOn(true);
  last.view().SetPassesKeysOn(true);
  Press(SCAN_LEFT);
  focus().SetFocus(&last.view());
  Press(SCAN_LEFT);
  EXPECT_THAT(Take(), ElementsAre("last key 1", "a key 1", "first blur", "last focus", "a key 1"));
}

// A pass takes one key and drops those typed behind it, so that a held key stops acting when it is let go. A change of
// Shift alone is no key, and leaves the queue as it is.
TEST_F(InputTest, APassTakesOneKeyAndDropsTheRest) {
  focus().SetDefaultKeyView(&b.view());
  for (const uint16_t scan : {SCAN_LEFT, SCAN_RIGHT, SCAN_UP}) machine().Press(scan);
  Settle();
  EXPECT_THAT(Take(), ElementsAre("b key 1"));
  EXPECT_EQ(machine().keyboard().unread_keys(), 0U);

  machine().keyboard().set_toggle_state(EFI_KEY_STATE_EXPOSED);
  machine().Press(sim::Key(SCAN_NULL, EFI_LEFT_SHIFT_PRESSED));
  machine().keyboard().set_toggle_state(0);
  machine().Press(SCAN_RIGHT);
  Settle();
  EXPECT_THAT(Take(), ElementsAre("b key 2"));
}

TEST_F(InputTest, FocusOrderCanBeEdited) {
  using enum FocusCandidate;
  CView* c = &content().Add<Probe>("c", Rect{}, log).view();
  CView* d = &content().Add<Probe>("d", Rect{}, log).view();
  const auto order = [&] {
    std::vector<CView*> views;
    focus().FocusFirst();
    for (CView* view = focus().GetFocused(); view; view = focus().GetFocusCandidate(kNext)) {
      views.push_back(view);
      focus().SetFocus(view);
    }
    return views;
  };

  focus().InsertFocusable(a.view(), std::array{c, d});
  EXPECT_THAT(order(), ElementsAre(&a.view(), c, d, &b.view()));
  focus().ReorderFocusable(std::array{d, &a.view(), c});
  EXPECT_THAT(order(), ElementsAre(d, &a.view(), c, &b.view()));

  focus().AddFocusable(b.view(), false);
  focus().AddFocusable(*d, false);
  EXPECT_EQ(focus().GetFocusCandidate(kLast), &b.view());
  EXPECT_EQ(focus().GetFocusCandidate(kLastEnabled), c);
  focus().EnsureFocus();
  focus().SetFocus(d);
  EXPECT_EQ(focus().GetFocused(), &a.view());
  EXPECT_EQ(focus().GetFocusCandidate(kPrevious), nullptr);

  log.clear();
  focus().RemoveFocusable(std::array{&a.view()});
  EXPECT_EQ(focus().GetFocused(), nullptr);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_THAT(order(), ElementsAre(c));
  events().ClearFocusTargets();
  EXPECT_EQ(log.back(), "c blur");
  EXPECT_THAT(order(), IsEmpty());
}

// What the view that loses the focus leaves for later runs once the view that gains it has been told, or the move has
// come to nothing; and at once when the focus is only dropped.
TEST_F(InputTest, WorkLeftForAfterAMoveRunsWhenTheMoveEnds) {
  const auto leave_for_later = [&](Probe& probe, const std::function<void()>& on_blur = {}) {
    probe.on_event = [&, on_blur](const std::string& event) {
      if (event != "blur") return;
      if (on_blur) on_blur();
      focus().AfterMove([&] { log.push_back("after"); });
    };
  };
  leave_for_later(a);
  focus().SetFocus(&a.view());
  focus().SetFocus(&b.view());
  EXPECT_THAT(Take(), ElementsAre("a focus", "a blur", "b focus", "after"));

  // Losing the focus may take from the view that was to gain it the right to.
  leave_for_later(b, [&] { focus().AddFocusable(a.view(), false); });
  focus().SetFocus(&a.view());
  EXPECT_THAT(Take(), ElementsAre("b blur", "after"));
  EXPECT_EQ(focus().GetFocused(), nullptr);

  focus().SetFocus(&b.view());
  focus().KillFocus(b.view());
  EXPECT_THAT(Take(), ElementsAre("b focus", "b blur", "after"));

  // As when the loss opens a dialog, whose loop draws before the move ends.
  focus().AddFocusable(a.view());
  leave_for_later(b);
  b.on_event = [&, leave = b.on_event](const std::string& event) {
    leave(event);
    if (event == "blur") events().RunSinglePass();
  };
  focus().SetFocus(&b.view());
  focus().SetFocus(&a.view());
  EXPECT_THAT(Take(), ElementsAre("b focus", "b blur", "after", "a focus"));
}

TEST_F(InputTest, ModalLoopsShareTheirExitAndSkipThePageWork) {
  a.on_event = [&](const std::string& event) {
    if (event != "click") return;
    events().RunModalLoop();
    log.push_back("closed");
  };
  Click(a.view());
  Click(a.view());
  InLoop([&] { log.push_back("page work"); });
  EXPECT_THAT(Take(), ElementsAre("a down", "a up", "a click", "a down", "a up", "a click"));
  events().ExitModalLoop();
  Settle();
  EXPECT_THAT(Take(), ElementsAre("closed", "closed", "page work"));
}

}  // namespace
}  // namespace vantrel::gui
