/*
 * Checks the basic controls that others are built from: what they report and in which order, the
 * colours and pointer they show, and how they fit their content. Reports are gathered as codes
 * that TakeCodes hands over, so a test reads them after each group of inputs to keep the groups
 * apart. The wide screen has its own fixture for scaling, the theme's contrast is computed without
 * a screen, and the gallery lays every look of several controls side by side.
 */
#include <cmath>

#include "gui/controls/button_control.h"
#include "gui/controls/separator_control.h"
#include "gui/controls/text_control.h"
#include "resources/picture_ids.h"
#include "tests/support/control_test.h"

namespace vantrel::gui {
namespace {

using enum Heard;
using testing::ElementsAre;
using testing::IsEmpty;

// AddTitled makes a button unless another control type is named. The style is applied when the
// control is added, before the title is bound.
class BaseControls : public ControlTest {
 protected:
  template <typename Control = CButtonControl, typename... Properties>
  Control& AddTitled(const Rect& frame, TextView title, const Properties&... properties) {
    auto& control = Add<Control>(content(), frame, properties...);
    control.SetValueKind(ValueKind::kText);
    control.BindValue(Text(title));
    return control;
  }
};

class WideScreen : public ControlTest {
 protected:
  WideScreen() : ControlTest({1920, 1080}) {}
};

TEST_F(WideScreen, StylesAreScaledOnceAndTheLaterPropertyHolds) {
  constexpr auto kBase = MakeStyle(prop::kX(-10), prop::kY(10), prop::kWidth(1), prop::kFontSize(20));
  constexpr auto kStyle = MakeStyle(kBase, prop::kWidth(100), prop::kHeight(32));
  auto& text = content().Add<CTextControl>();
  text.ApplyProperties(kStyle);
  text.ApplyProperties(kStyle);
  // Sizes grow by 1.875 across and 1.40625 down, with fractions dropped: 100 gives 187, 32 gives
  // 45 and -10 gives -18. Scaling the style again at the second call would give a width of about
  // 350, and the base's width of 1 must lose to the later 100.
  EXPECT_EQ(text.view().GetFrame(), (Rect{-18, 14, 187, 45}));
  EXPECT_EQ(text.label().GetFontSize(), 28);
}

// The relative luminance of an sRGB colour, with the 0.05 of the contrast formula already added,
// so that a plain quotient of two results is the contrast ratio. White gives 1.05 and black 0.05,
// a ratio of 21.
double Luminance(Color colour) {
  const auto linear = [](double c) { return c <= 10 ? c / 3294.6 : std::pow((c / 255 + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue()) + 0.05;
}

TEST(Theme, TextIsReadableOnEverySurface) {
  using namespace theme;
  for (const Color surface : {kGround, kPanel, kRaised, kHovered, kFocused, kHoveredFocused}) {
    for (const Color text : {theme::kText, kMuted, kAccent, kWarning, kDanger}) {
      // The text is the dividend, so it has to be the lighter of the two: dark text on a light
      // surface would give less than 1 and fail.
      EXPECT_GE(Luminance(text) / Luminance(surface), 4.5) << std::hex << text.argb << " on " << surface.argb;
    }
  }
  EXPECT_GE(Luminance(kDisabled) / Luminance(kPanel), 4.5);
  EXPECT_GE(Luminance(kAccent) / Luminance(kOnAccent), 4.5);
}

TEST_F(BaseControls, ButtonReportsHoverFocusAndPressInOrder) {
  auto& button = AddTitled({8, 8, 120, 32}, u"Ok", prop::kReportHover(true));
  auto& tab = AddTitled({8, 48, 120, 32}, u"Main", prop::kActivateOnFocus(true));
  MoveTo({20, 20});
  Focus(button);
  Press(u'\r');
  // Enter first ends the hover and then activates. The tab below reports an activation on
  // receiving the focus, and a click on it, once focused, does not activate it again.
  EXPECT_THAT(TakeCodes(), ElementsAre(kPointerEntered, kFocusGained, kPointerLeft, kActivate));
  Focus(tab);
  EXPECT_THAT(TakeCodes(), ElementsAre(kPointerLeft, kFocusLost, kActivate));
  Click(tab.view());
  EXPECT_THAT(TakeCodes(), testing::Not(testing::Contains(kActivate)));
}

TEST_F(BaseControls, ButtonThatCannotTakeTheFocusReportsOnlyWhenAskedTo) {
  Click(AddTitled({8, 8, 120, 32}, u"Mute", prop::kFocusable(false)).view());
  EXPECT_THAT(TakeCodes(), IsEmpty());
  Click(AddTitled({8, 48, 120, 32}, u"Loud", prop::kFocusable(false), prop::kReportWhenNotFocusable(true)).view());
  EXPECT_THAT(TakeCodes(), ElementsAre(kActivate));
}

TEST_F(BaseControls, ButtonGreyedUnderFocusAndPointerIsDeafAndLetsGoOfTheHand) {
  auto& button = AddTitled({8, 8, 120, 32}, u"Ok");
  const CView& sprite = runtime().pointer_sprite().view();
  Focus(button);
  MoveTo({20, 20});
  EXPECT_EQ(sprite.GetBackgroundImage(), runtime().images().GetImageById(pictures::kPointerHand));
  // Drops what the focus and the pointer caused, so that the next check sees reports from the
  // greyed button alone.
  TakeCodes();

  button.SetEnableState(EnableState::kDisabled);
  Press(u'\r');
  Click(button.view());
  MoveTo({500, 500});
  EXPECT_THAT(TakeCodes(), IsEmpty());
  EXPECT_EQ(sprite.GetBackgroundImage(), runtime().images().GetImageById(pictures::kPointerArrow));

  button.SetEnableState(EnableState::kNormal);
  // The button kept the focus while it was greyed, so its look returns to focused without another
  // call to Focus.
  EXPECT_EQ(button.GetLook(), Look::kFocus);
  EXPECT_EQ(button.label().view().GetColour(), theme::kText);
  // Inactive differs from disabled: the button is filled like a disabled one but still answers
  // Enter.
  button.SetInactive(true);
  Press(u'\r');
  EXPECT_THAT(TakeCodes(), ElementsAre(kActivate));
  EXPECT_EQ(button.GetFillColour(), theme::kFillColours.disabled);
}

TEST_F(BaseControls, TheHandShowsOverAFocusableControlWithAnyCallbackOfItsOwner) {
  // Puts the control at a fixed place, tells whether the hand shows over it, then moves the
  // pointer off and removes the control so that the next one is alone there. The control must not
  // be used after this call.
  const auto hand_over = [&](CControl& control, bool focusable) {
    control.ApplyProperties(
        MakeStyle(prop::kX(8), prop::kY(8), prop::kWidth(120), prop::kHeight(32), prop::kFocusable(focusable)));
    MoveTo({20, 20});
    const bool hand = runtime().pointer_sprite().view().GetBackgroundImage() ==
                      runtime().images().GetImageById(pictures::kPointerHand);
    MoveTo({500, 500});
    control.view().RemoveFromParent();
    return hand;
  };
  EXPECT_FALSE(hand_over(content().Add<CTextControl>(), true));
  auto& text = content().Add<CTextControl>();
  text.on_click = [] {};
  EXPECT_TRUE(hand_over(text, true));
  auto& field = content().Add<CEditControl>();
  field.on_password_key = [](const KeyEvent&) {};
  EXPECT_TRUE(hand_over(field, true));
  auto& button = content().Add<CButtonControl>();
  button.on_activate = [] {};
  EXPECT_FALSE(hand_over(button, false));
}

TEST_F(BaseControls, OwnerMayRemoveTheControlThatCallsIt) {
  auto& button = AddTitled({8, 8, 120, 32}, u"Ok", prop::kReportHover(true));
  Focus(button);
  int calls = 0;
  // Enter lets go of the hover first, and would activate next.
  button.on_hover = [&](bool) {
    // Both callbacks are replaced before the removal, so any report that the button still makes
    // afterwards fails the test. The count shows that the hover was reported exactly once.
    button.on_hover = [](bool) { ADD_FAILURE() << "a removed control reported"; };
    button.on_activate = [] { ADD_FAILURE() << "a removed control reported"; };
    button.view().RemoveFromParent();
    ++calls;
  };
  Press(u'\r');
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseControls, ButtonFitsItsTitleAndIcon) {
  auto& beside = AddTitled({0, 0, 10, 32}, u"Search", prop::kFitTitle(true), prop::kIconSize(24),
                           prop::kIconPosition(IconPosition::kLeft), prop::kIcon.normal(pictures::kPointerHand));
  // The icon starts at 2 and is 24 wide, and 3 pixels later the label starts at 29; 4 more after
  // the text make 33. Down, the icon is centred: (32 - 24) / 2 = 4.
  EXPECT_EQ(beside.view().GetWidth(), beside.label().GetTextWidth() + 33);
  EXPECT_EQ(beside.icon_view().GetPosition(), (Point{2, 4}));
  EXPECT_EQ(beside.label().view().GetAbsoluteX(), 29);

  auto& wrapped = AddTitled({0, 40, 80, 30}, u"Load these defaults", prop::kAutoHeight(true));
  EXPECT_GT(wrapped.label().view().GetHeight(), 40);
  EXPECT_EQ(wrapped.view().GetHeight(), wrapped.label().view().GetHeight() + 4);
}

TEST_F(BaseControls, TextFollowsItsValue) {
  auto& text = AddTitled<CTextControl>({0, 0, 100, 0}, u"One", prop::kAutoHeight(true), prop::kFixedHeight(32));
  // For a text that fits on one line the fixed height holds. A longer text grows past it, and an
  // empty one takes no room at all.
  EXPECT_EQ(text.view().GetHeight(), 32);
  text.BindValue(u"A text that needs several lines");
  EXPECT_GT(text.view().GetHeight(), 50);
  text.BindValue(u"");
  EXPECT_EQ(text.view().GetHeight(), 0);
  EXPECT_EQ(text.label().GetText(), u"");
}

TEST_F(BaseControls, LookWithoutAColourKeepsTheOneShowing) {
  auto& text =
      AddTitled<CTextControl>({0, 0, 100, 32}, u"", prop::kFocusable(true), prop::kBackground.focus(theme::kFocused));
  Focus(text);
  Click(text.view());
  MoveTo({50, 20});
  EXPECT_THAT(TakeCodes(), ElementsAre(kClick));
  // The text has a background for the focused look and none for focus with hover, so under the
  // pointer it keeps the focused colour. Losing the focus takes the colour away.
  EXPECT_EQ(ColourAt({1, 1}), theme::kFocused);
  MoveTo({500, 500});
  runtime().focus().KillFocus(text.view());
  Settle();
  EXPECT_EQ(ColourAt({1, 1}), theme::kGround);
}

TEST_F(BaseControls, PressDragsTheWidgetThatItReaches) {
  auto& window = Add<CControl>(content(), {100, 100, 200, 200});
  Add<CControl>(window.content_view(), {0, 0, 50, 50});
  window.SetDragMode(DragMode::kMove);
  // The press lands on the inner control, which has no drag mode, so the window around it is
  // dragged: by 30 and 40, to 130 and 140. The second drag leaves the position and adds 10 and 20
  // to the size.
  Drag({110, 110}, {140, 150});
  window.SetDragMode(DragMode::kResize);
  Drag({140, 150}, {150, 170});
  EXPECT_EQ(window.view().GetFrame(), (Rect{130, 140, 210, 220}));
}

TEST_F(BaseControls, AnItemIsScrolledIntoViewInAGlideOrAtOnce) {
  auto& list = Add<CControl>(content(), {10, 10, 100, 100});
  auto& area = list.content_view().Add<CScrollArea>(Axes::kBoth);
  area.view().SetSize({100, 100});
  CView& moved = area.view().AddChild();
  moved.SetSize({400, 400});
  area.SetContent(moved);
  const CView& far = AddBox(moved, {200, 300, 20, 30}, kWhite);
  const CView& near = AddBox(moved, {10, 10, 20, 30}, kWhite);
  CControl::ScrollIntoView(area, far, 4);
  // Read before any time has passed: the call has started the glide but not moved the content yet.
  // AlignInView, below, is checked without a wait because it moves at once, to 10 - 4 = 6 on both
  // axes.
  EXPECT_EQ(moved.GetPosition(), (Point{}));
  FinishAnimations();
  // Its right and bottom edges, which were out of sight, are 4 pixels inside.
  EXPECT_EQ(moved.GetPosition(), (Point{-124, -234}));
  CControl::AlignInView(area, near, 4);
  EXPECT_EQ(moved.GetPosition(), (Point{-6, -6}));
}

TEST_F(BaseControls, Gallery) {
  constexpr auto kIconAbove = MakeStyle(
      prop::kIconPosition(IconPosition::kAbove), prop::kIconSize(24), prop::kIcon.normal(pictures::kPointerHand),
      prop::kLayoutWidth(160), prop::kFill(false), prop::kOutline(false), prop::kBackground.focus(theme::kFocused),
      prop::kBackground.hover(theme::kHovered));
  // The names are matched to the looks by position, so they must keep the order in which PerLook
  // stores them.
  constexpr PerLook<const char16_t*> kNames{u"Normal", u"Focus", u"Disabled", u"Hover", u"Hover and focus"};
  AddTitled<CTextControl>({32, 24, 600, 40}, u"Buttons and text", prop::kFontSize(theme::kTitleSize));
  Add<CSeparatorControl>(content(), {32, 72, 864, 8});
  int x = 32;
  for (const Look look : kAllLooks) {
    ShowLook(AddTitled<CTextControl>({x, 96, 160, 24}, kNames[look]), look);
    ShowLook(AddTitled({x, 128, 160, 32}, u"Save changes"), look);
    ShowLook(AddTitled({x, 176, 160, 40}, u"Boot order", prop::kTextX(16)), look);
    ShowLook(AddTitled({x, 232, 160, 48}, u"Pointer", kIconAbove), look);
    // A column is 160 wide with a gap of 16. The fifth starts at 736 and ends at 896, level with
    // the end of the separator.
    x += 176;
  }
  AddTitled<CTextControl>({32, 304, 336, 0},
                          u"A paragraph wraps at the width of its control and is as tall as it needs.",
                          prop::kAutoHeight(true), prop::kText.normal(theme::kMuted));
  ExpectScreen("base_controls");
}

}  // namespace
}  // namespace vantrel::gui
