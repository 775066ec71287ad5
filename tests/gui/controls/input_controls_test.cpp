/*
 * Puts value controls on a simulated screen, feeds them keys and pointer reports, and checks what
 * they show and what they commit. AddBound wires each control so that a commit is recorded in
 * numbers_ or texts_ and then bound back, as an owner would do. It also moves the focus, so adding
 * a second control is how a test leaves the first. The gallery at the end compares the looks of
 * the controls with a stored screen.
 */
#include "gui/containers/page_container.h"
#include "gui/controls/action_item_control.h"
#include "gui/controls/drop_list_control.h"
#include "gui/controls/edit_control.h"
#include "gui/controls/option_item_control.h"
#include "gui/controls/popup_select_control.h"
#include "gui/controls/slider_control.h"
#include "gui/controls/switch_control.h"
#include "gui/values/option_text.h"
#include "resources/string_ids.h"
#include "tests/support/control_test.h"

namespace vantrel::gui {
namespace {

using enum ValueKind;
using testing::ElementsAre;
using testing::IsEmpty;

// Signed limits travel as unsigned 64-bit patterns; unsigned subtraction wraps, so Negative(10) is
// 2^64 - 10, the two's complement of -10.
constexpr uint64_t Negative(uint64_t magnitude) { return 0 - magnitude; }

OptionList Options(int count) {
  OptionList options;
  for (int index = 0; index < count; ++index) options.items.push_back(Widen("Option " + std::to_string(index)));
  return options;
}

// Both records belong to the fixture and gather the commits of every control that a test adds, so
// a test that checks several controls one by one has to empty them in between.
class InputControls : public ControlTest {
 protected:
  // Focused, and with an owner that binds whatever is committed.
  template <typename Control, typename... Properties>
  Control& AddBound(const Rect& frame, ValueKind kind, ValueDescription description, ControlValue value,
                    const Properties&... properties) {
    auto& control = Add<Control>(*parent_, frame, prop::kFocusable(true), properties...);
    control.SetValueKind(kind);
    // Kind and description go in ahead of the value, so that binding finds both in place.
    control.SetValueBuffer(std::move(description));
    control.BindValue(std::move(value));
    // The branch is settled at compile time because a control type without this member could not
    // be compiled with a plain if.
    if constexpr (std::is_same_v<Control, CEditControl>) {
      control.accepts_password_character = [](char16_t character) { return character != u'é'; };
    }
    // Installed after the first binding, so the starting value never counts as a commit.
    control.on_change = [this, &control](const ControlValue& value) {
      if (const auto* number = std::get_if<uint64_t>(&value)) numbers_.push_back(*number);
      if (const auto* text = std::get_if<Text>(&value)) texts_.push_back(*text);
      control.BindValue(value);
    };
    if constexpr (std::is_same_v<Control, CActionItemControl>) {
      // Actions share numbers_ with committed values, as the number of their enumerator.
      control.on_action = [this](ItemAction action) { numbers_.push_back(static_cast<uint64_t>(action)); };
    }
    // Comes last, when the control is fully set up. A control that held the focus until now loses
    // it here and may commit.
    Focus(control);
    return control;
  }

  static constexpr Rect kField{8, 8, 200, 32};
  CView* parent_ = &content();
  std::vector<uint64_t> numbers_;
  std::vector<Text> texts_;
};

// Typed numbers are compared with the range before they are cut to the width of the kind: 266
// would be 10 in eight bits, and thus valid, but has to be refused. Characters that do not fit are
// dropped, so 1a3 reads as 13 and snaps down to 10. Steps count from the minimum, not from zero:
// at -10 a minus changes nothing, and three steps of 4 then give 2.
TEST_F(InputControls, NumbersAreCheckedByValueSnappedAndStepped) {
  const NumberRange positive{10, 200, 5, NumberDisplay::kUnsigned};
  // The last member is the least number of digits, so 7 shows as 07. A sign is not counted: -4
  // with three digits is -004.
  const NumberRange clock{0, 59, 1, NumberDisplay::kUnsigned, 2};
  const struct {
    ValueKind kind;
    NumberRange range;
    uint64_t bound;
    TextView keys;
    TextView shown;
    bool refused = false;
  } cases[] = {
      {kUint8, positive, 20, u"5\r", u"20", true},
      {kUint8, positive, 20, u"266\r", u"20", true},
      {kUint8, positive, 20, u"1a3\r", u"10"},
      {kUint8, positive, 198, u"+", u"195"},
      {kInt32, {Negative(10), 99, 1}, 0, u"7\r", u"7"},
      {kInt32, {Negative(10), 99, 4}, Negative(10), u"-+++", u"2"},
      {kInt8, {Negative(10), 0, 5}, 0, u"--", u"-10"},
      {kUint16, {0, 0xFFF, 0, NumberDisplay::kHexadecimal}, 0, u"aG_b\r", u"AB"},
      {kUint64, {0, UINT64_MAX, 4, NumberDisplay::kUnsigned}, UINT64_MAX - 3, u"+", u"18446744073709551612"},
      {kUint8, clock, 7, u"\r", u"07"},
      {kUint8, clock, 9, u"5\r", u"05"},
      {kUint8, clock, 9, u"+", u"10"},
      {kUint8, clock, 7, u"75\r", u"07", true},
      {kInt16, {Negative(99), 99, 1, NumberDisplay::kSigned, 3}, Negative(4), u"\r", u"-004"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Narrow(test.keys));
    uint16_t message = 0;
    // Set again on each pass, because the lambda refers to the message variable of that pass.
    runtime().services().show_message = [&](uint16_t, uint16_t id) { message = id; };
    // Cleared before AddBound takes the focus from the previous field, so a late commit by that
    // field would show up in this case.
    numbers_.clear();
    auto& edit = AddBound<CEditControl>(kField, test.kind, test.range, test.bound, prop::kCommitOnLeave(true));
    Type(test.keys);
    EXPECT_EQ(edit.GetEntry(), test.shown);
    EXPECT_EQ(message, test.refused ? strings::kInvalidInputRange : 0);
    // A refusal shows the message, restores the bound number and commits nothing.
    EXPECT_EQ(numbers_.empty(), test.refused);
  }
}

// The bound text is cut to four characters. The entry ab is below the minimum of three, so Enter
// brings back the old text without a commit.
TEST_F(InputControls, TextKeepsToItsLimitsAndCommitsOnceOnLeaving) {
  auto& edit = AddBound<CEditControl>(kField, kText, TextLimits{3, 4}, Text(u"too long"), prop::kCommitOnLeave(true));
  Type(u"ab\r");
  EXPECT_EQ(edit.GetEntry(), u"too ");
  // The fifth and sixth characters find no room, which leaves a bc. Enter is not pressed, so this
  // entry is still pending.
  Type(u"a bcde");
  // Taking the focus makes the first field commit. With default limits the new field holds no text
  // at all, not even the x it was bound to, and its Enter reports nothing.
  auto& closed = AddBound<CEditControl>(kField, kText, TextLimits{}, Text(u"x"), prop::kCommitOnLeave(true));
  Type(u"a \b\r");
  EXPECT_EQ(closed.GetEntry(), u"");
  EXPECT_THAT(texts_, ElementsAre(u"a bc"));
}

// The same two keys step a number field, so a text field must take them as characters. The second
// pass also shows that the first field, left after its Enter, does not report the text again.
TEST_F(InputControls, PlusAndMinusAreTypedIntoAText) {
  for (const bool commit_on_leave : {true, false}) {
    texts_.clear();
    auto& edit = AddBound<CEditControl>(kField, kText, TextLimits{0, 9}, Text(), prop::kCommitOnLeave(commit_on_leave));
    Type(u"AUDIT-42+\r");
    EXPECT_EQ(edit.GetEntry(), u"AUDIT-42+");
    EXPECT_THAT(texts_, ElementsAre(u"AUDIT-42+"));
  }
}

TEST_F(InputControls, PasswordIsMaskedFilteredAndReportedOnlyOnRequest) {
  auto& edit = AddBound<CEditControl>(kField, kPassword, TextLimits{0, 8}, Text());
  // The filter refuses é, and the backspace removes the c. What remains is a -b, four characters
  // and so four asterisks.
  Type(u"a é-bc\b\r");
  EXPECT_EQ(edit.label().GetText(), u"****");
  EXPECT_THAT(texts_, IsEmpty());
  // Until this property is set, Enter keeps the password to itself; afterwards the same entry is
  // reported without being typed again.
  edit.ApplyProperties(MakeStyle(prop::kCommitPassword(true)));
  Press(u'\r');
  EXPECT_THAT(texts_, ElementsAre(u"a -b"));
}

// Only the label is shortened, never the entry. A focused field shows the end of a long text, an
// unfocused one its beginning with an ellipsis.
TEST_F(InputControls, ALongEntryEndsWithinTheFieldAtAWholeLetter) {
  constexpr int kCaretLane = 2;
  const Text entry(50, u'n');
  auto& edit = AddBound<CEditControl>(kField, kText, TextLimits{0, 64}, entry);
  const CLabel& label = edit.label();
  const int room = label.view().GetWidth() - kCaretLane;
  EXPECT_EQ(label.GetText(), Text(label.GetText().size(), u'n'));  // while typing, its end
  EXPECT_LE(label.GetTextWidth(), room);

  // Placed 40 lower so that the fields do not overlap; its purpose is to take the focus.
  AddBound<CEditControl>(kField.Translated({0, 40}), kText, TextLimits{}, Text(u"short"));
  const Text shown = label.GetText();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, Text(shown.size() - 1, u'n') + u"\u2026");
  EXPECT_LE(label.GetTextWidth(), room);
  // One more letter would overrun the room, so the cut is as late as it can be.
  EXPECT_GT(MeasureText(label.GetFont(), u"n" + shown), room);  // no shorter than need be
  EXPECT_EQ(edit.GetEntry(), entry);

  edit.BindValue(Text(u"nnn"));
  EXPECT_EQ(label.GetText(), u"nnn");
}

TEST_F(InputControls, ListNearTheBottomOpensUpwardsAndEscapeForgetsTheHighlight) {
  // The field ends at 740 on a page 768 high, which leaves 28 below it, too little for ten rows.
  parent_ = &Add<CControl>(Add<CPageContainer>(content(), {0, 0, 1024, 768}).view(), {0, 700, 400, 48}).view();
  auto& field = AddBound<CPopupSelectControl>(kField, kOption, Options(15), uint64_t{2});
  CView& sibling = parent_->AddChild();
  Press(u'\r');
  CDropListControl& list = *field.drop_list();
  EXPECT_LT(list.view().GetFrame().Bottom(), 0);
  EXPECT_EQ(list.view().GetHeight() / list.GetRow(0).view().GetHeight(), 10);
  // An open list keeps the page transition unfinished; closing it has to end that state, or it
  // would last for good.
  EXPECT_FALSE(runtime().transitions().PageTransitionDone());
  Press(SCAN_PAGE_DOWN);
  EXPECT_EQ(list.GetCurrentIndex(), 14);
  Press(SCAN_ESC);
  EXPECT_TRUE(runtime().transitions().PageTransitionDone());
  EXPECT_EQ(field.view().GetNextSibling(), &sibling);
  // Counts from the bound 2 and gives 3. Had Escape kept the highlight at 14, the result would
  // differ.
  Press(u'+');
  Click(field.view());
  // The reference taken at the first opening still serves here, since closing does not destroy the
  // list.
  Click(list.GetRow(5).view());
  EXPECT_THAT(numbers_, ElementsAre(3, 5));
  EXPECT_FALSE(field.IsOpen());
  EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(InputControls, ListFollowsItsOptionsAndYieldsToADialog) {
  auto& list = AddBound<CDropListControl>(kField, kOption, Options(300), uint64_t{0});
  // Wraps from 0 to 299, an index that does not fit in eight bits.
  Press(u'-');
  list.SetValueBuffer(Options(2));
  EXPECT_EQ(list.GetInnerView()->GetChildCount(), 2);
  size_t taken = 0;
  // Returning true claims the choice for the dialog, so the Enter below reaches taken but not
  // numbers_.
  runtime().services().take_list_choice = [&](size_t index) { return (taken = index) != 0; };
  Press(SCAN_END);
  Press(u'\r');
  EXPECT_EQ(taken, 1);
  list.SetValueBuffer(Options(0));
  // With no options left, neither a step nor Enter has anything to choose, and nothing may be
  // reported.
  Type(u"+-\r");
  EXPECT_THAT(numbers_, ElementsAre(299));
}

TEST_F(InputControls, OptionMarkupIsReadWithinItsText) {
  EXPECT_EQ(ParseOptionText(u"[:C FF FF00FF00 FF000000 Yes").text, u"Yes");
  EXPECT_EQ(ParseOptionText(u"[:C 02 FF00FF00 FF000000 Yes").colour, Color{0xFF00FF00});
  // Markup that breaks off early is not markup: the whole string is kept as text.
  EXPECT_EQ(ParseOptionText(u"[:C 03").text, u"[:C 03");
  auto& field =
      AddBound<CPopupSelectControl>(kField, kOption, OptionList{{u"A", u"B", u"[:RFFR      ]Fail"}}, uint64_t{0});
  Press(u'-');
  EXPECT_EQ(field.label().GetText(), u"Fail");
  EXPECT_THAT(numbers_, ElementsAre(1));
}

TEST_F(InputControls, GreyedControlsIgnoreTheirKeys) {
  const auto try_keys = [&](CControl& control) {
    // Disabled only after AddBound has focused it, which covers a control that is greyed while in
    // use. All three share numbers_, so one check at the end is enough.
    control.SetEnableState(EnableState::kDisabled);
    Type(u"\r+-\r");
  };
  try_keys(AddBound<CSwitchControl>(kField, kBoolean, {}, uint64_t{1}));
  try_keys(AddBound<CPopupSelectControl>(kField, kOption, Options(3), uint64_t{1}));
  try_keys(AddBound<CEditControl>(kField, kUint8, NumberRange{0, 9, 1}, uint64_t{1}));
  EXPECT_THAT(numbers_, IsEmpty());
}

TEST_F(InputControls, SwitchAndActionItemHeedWhereTheyAreClicked) {
  AddBound<CSwitchControl>({0, 0, 100, 32}, kBoolean, {}, uint64_t{1});
  // The left half sets 1 and the right half 0. Starting from 1, the first click changes nothing,
  // the second gives 0, the third repeats it silently and the fourth gives 1.
  for (const int x : {20, 80, 80, 20}) Click({x, 16});
  EXPECT_THAT(std::exchange(numbers_, {}), ElementsAre(0, 1));

  AddBound<CActionItemControl>({0, 40, 200, 32}, kText, {}, Text(u"Item"));
  // Neighbouring pixels on both sides of the border between the two areas: 177 gives action 0 and
  // 178, which is 22 before the right edge, gives 3.
  for (const int x : {177, 178}) Click({x, 56});
  for (const int x : {190, 20}) {
    // The third button must trigger neither area, and of the keys below only Enter and Delete add
    // a number.
    Report({x, 56}, PointerButton::kThird);
    MoveTo({x, 57});
  }
  for (const sim::Key key : {sim::Key(u'\r'), sim::Key(SCAN_DELETE), sim::Key(SCAN_F4)}) Press(key);
  EXPECT_THAT(numbers_, ElementsAre(0, 3, 0, 3));
}

// An empty ruler leaves the dial at 90, with no division by its zero length. The 225 checked first
// lies 135 beyond that, half of the 270 between the ruler's ends.
TEST_F(InputControls, DialReadsTheValuesOwnWidthAndSurvivesAnEmptyRuler) {
  auto& dial = AddBound<CSliderControl>({0, 0, 200, 200}, kUint16, {}, uint64_t{450}, prop::kRulerStart(0),
                                        prop::kRulerEnd(270));
  EXPECT_EQ(dial.GetAngle(), 225);
  // The kind has to change before the value is bound: in 16 bits 70000 would read as 4464.
  dial.SetValueKind(kUint32);
  dial.BindValue(uint64_t{70000});
  EXPECT_EQ(dial.label().GetText(), u"70000");
  dial.ApplyProperties(MakeStyle(prop::kRulerEnd(0)));
  Settle();
  EXPECT_EQ(dial.GetAngle(), 90);
}

TEST_F(InputControls, Gallery) {
  AddBox(content(), content().GetLocalBounds(), theme::kPanel);
  std::vector<std::pair<CControl*, Look>> controls;
  for (const Look look : kAllLooks) {
    // The look's number picks the column. The frame starts above the screen because next moves
    // down by 48 before each control, so the first lands at 16.
    Rect frame{16 + 200 * static_cast<int>(look), -32, 184, 32};
    const auto next = [&](int width) { return frame = {frame.x, frame.y + 48, width, 32}; };
    const auto keep = [&](CControl& control) { controls.emplace_back(&control, look); };
    keep(AddBound<CEditControl>(next(184), kText, TextLimits{0, 40}, Text(u"Workstation 7")));
    keep(AddBound<CEditControl>(next(184), kPassword, TextLimits{0, 40}, Text(u"secret")));
    keep(AddBound<CPopupSelectControl>(next(184), kOption, Options(3), uint64_t{1}));
    keep(AddBound<CSwitchControl>(next(112), kBoolean, {}, uint64_t{1}));
    keep(AddBound<CSwitchControl>(next(112), kBoolean, {}, uint64_t{0}, prop::kSwitchLabels(SwitchLabels::kNone)));
    keep(AddBound<CActionItemControl>(next(184), kText, {}, Text(u"Memory profile")));
    keep(AddBound<CFocusableOptionItemControl>(next(184), kText, {}, Text(u"USB drive")));
  }
  AddBound<CSliderControl>({616, 360, 200, 200}, kUint16, {}, uint64_t{640});
  AddBound<CDropListControl>({316, 360, 280, 0}, kOption,
                             OptionList{{u"English", u"[:C 03 FF00FF00 FF000000 Yes",
                                         u"A name that is too long for one line of the list", u"Deutsch"}},
                             uint64_t{0});
  AddBound<CPopupSelectControl>({16, 360, 280, 32}, kOption, Options(15), uint64_t{2});
  // The select control was added last and has the focus, so Enter opens its list for the picture.
  Press(u'\r');
  // Looks are applied after the last change of focus, since AddBound focuses every control it adds
  // and that could alter a look given earlier.
  for (const auto& [control, look] : controls) ShowLook(*control, look);
  Settle();
  ExpectScreen("input_controls");
}

}  // namespace
}  // namespace vantrel::gui
