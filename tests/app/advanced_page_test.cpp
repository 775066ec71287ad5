#include "app/advanced/advanced_page.h"

#include <set>

#include "app/advanced/bar_buttons.h"
#include "app/forms/question_actions.h"
#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "gui/controls/button_control.h"
#include "gui/text/tool_tip.h"
#include "platform/board_settings.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::Not;

class AdvancedPageTest : public SetupTest {
 protected:
  void SetUp() override {
    EnterSetup();
    if (!session().IsShowing<AdvancedPage>()) Press(SCAN_F7);
  }

  engine::PageIndex Current() { return session().Find<AdvancedPage>()->CurrentFormPage(); }
  const engine::Page& CurrentPage() { return driver().engine.tables.pages()[Current()]; }
  void Choose(std::string_view row) {
    FocusRow(row);
    Press(u'\r');
  }
  void OpenCard() {
    Click("Advanced");
    Choose("Corvan Storage Accelerator");
  }

  // The prompts of the links on the screen that lead further down.
  std::vector<std::string> Submenus() {
    std::vector<std::string> prompts;
    machine().Call([&] {
      for (const FormItem& item : ListFormItems(session(), CurrentPage().controls)) {
        const engine::Control& link = *item.control;
        if (!IsSubmenu(session(), link) || link.destination_page == Current() ||
            driver().engine.conditions.EvaluateControlCondition(link) != engine::Condition::kNone) {
          continue;
        }
        const sim::HostScope host;
        prompts.push_back(Narrow(item.prompt));
      }
    });
    return prompts;
  }
  void Explore(std::set<engine::PageIndex>& seen) {
    const engine::PageIndex here = Current();
    if (!seen.insert(here).second) return;
    for (const std::string& prompt : Submenus()) {
      SCOPED_TRACE(prompt);
      ASSERT_NO_FATAL_FAILURE(Choose(prompt));
      ASSERT_NE(Current(), here);
      ASSERT_NO_FATAL_FAILURE(Explore(seen));
      Press(SCAN_ESC);
      ASSERT_EQ(Current(), here);
      EXPECT_THAT(FocusedRow(), Contains(prompt));
    }
  }
};

TEST_F(AdvancedPageTest, TheKeyboardReachesEveryTabAndSubmenu) {
  const engine::PageIndex first = Current();
  EXPECT_EQ(CurrentPage().form_id, settings::kFirstShownForm);
  std::set<engine::PageIndex> seen;
  int tabs = 0;
  do {
    ASSERT_NO_FATAL_FAILURE(Explore(seen));
    Press(SCAN_RIGHT);
  } while (++tabs < 20 && Current() != first);
  EXPECT_EQ(tabs, 8);
  EXPECT_GE(seen.size(), 28);
}

// The rows slide over the pixels already drawn, and no frame of a slide, down or up, differs from a full repaint.
TEST_F(AdvancedPageTest, EveryFrameOfAScrollIsWhatAFullRepaintDraws) {
  // The page with the most rows that are neither greyed nor hidden.
  machine().Call([&] {
    const auto open_rows = [&](const engine::Page& page) {
      return std::ranges::count_if(page.controls, [&](const auto& row) {
        return driver().engine.conditions.EvaluateControlCondition(*row) == engine::Condition::kNone;
      });
    };
    const auto& pages = driver().engine.tables.pages();
    session().Get<AdvancedPage>().ShowFormPage(std::ranges::max_element(pages, {}, open_rows)->index);
  });
  Settle(kSlideMs);
  // Past the rows of the first screen and back, which slides by a row at a time at both ends.
  constexpr int kPresses = 16;
  constexpr uint64_t kSlideFrameMs = 17;
  for (const uint16_t key : {SCAN_DOWN, SCAN_UP}) {
    for (int i = 0; i < kPresses; ++i) {
      SCOPED_TRACE(testing::Message() << "press " << i << " of " << key);
      machine().Press({key});
      for (uint64_t ms = 0; ms <= 6 * kSlideFrameMs; ms += kSlideFrameMs) {
        Settle(kSlideFrameMs);
        ASSERT_TRUE(MatchesFullRepaint()) << ms << " ms after the key";
      }
    }
  }
}

TEST_F(AdvancedPageTest, ATabReturnsToItsDeepestFormAndTheBackRowGoesUpOneLevel) {
  Click("Advanced");
  Click("CPU Configuration");
  Click("Power Management");
  Click("Boot");
  EXPECT_THAT(Texts(), Contains("Boot Option Priorities"));
  Click("Advanced");
  Click("Advanced\\CPU Configuration\\Power Management");
  Click("Advanced\\CPU Configuration");
  EXPECT_THAT(FocusedRow(), Contains("CPU Configuration"));
  Press(SCAN_ESC);
  EXPECT_THAT(Texts(), Contains("Quit without saving?"));
}

TEST_F(AdvancedPageTest, ASubmenuOpenedFromTheFavouritesLeadsBackToThem) {
  Click("Advanced");
  const ControlPtr link = CurrentPage().controls.front();
  machine().Call([&] { session().Find<AdvancedPage>()->SetFavourites([link] { return std::vector{link}; }); });
  Click("My Favorites");
  Click("CPU Configuration");
  Click("My Favorites\\CPU Configuration");
  EXPECT_EQ(CurrentPage().form_id, settings::kFavouritesForm);
}

TEST_F(AdvancedPageTest, RowsFollowAChoiceAtOnce) {
  Click("Tuning");
  const size_t before = Texts().size();
  FocusRow("Overclock Tuner");
  Press(u'\r');
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_THAT(FocusedRow(), Contains("Manual"));
  EXPECT_GT(Texts().size(), before);
}

// The voltage curve's 200 rows run to many screens: they are made as they come into reach, and every key still gets to
// all of them.
TEST_F(AdvancedPageTest, TheRowsOfALongFormAreMadeAsTheKeysReachThem) {
  Click("Tuning");
  Choose("Boost Limits");
  // Until it is on, the curve's rows are greyed.
  FocusRow("Custom Voltage Curve");
  Press(u'\r');
  Choose("Voltage Curve");
  constexpr const char* kFirst = "Core 0 at 2400 MHz (mV)";
  constexpr const char* kLast = "Core 7 at 4700 MHz (mV)";
  EXPECT_LT(Texts().size(), 100);
  EXPECT_THAT(Texts(), Not(Contains(kLast)));

  const auto sight = [&] {
    const gui::CView* area = session().runtime().focus().GetFocused();
    while (area && !area->ControllerAs<gui::CScrollArea>()) area = area->GetParent();
    return area ? area->GetBounds() : Rect();
  };
  const auto in_sight = [&] {
    return sight().Contains(session().runtime().focus().GetFocused()->GetBounds().Center());
  };

  // The thumb, dragged to the bottom, has the scroll make the rows that come into sight.
  const Rect box = sight();
  const Point thumb{box.Right() - 4, box.y + 4};
  const std::pair<Point, PointerCode> drag[] = {{thumb, PointerCode::kNone},
                                                {thumb, PointerCode::kLeftButton},
                                                {{thumb.x, box.Bottom() + 100}, PointerCode::kLeftButton},
                                                {{thumb.x, box.Bottom() + 100}, PointerCode::kNone}};
  for (const auto& [at, code] : drag) {
    board().Find<board::PointerInput>()->Report(at, code);
    Settle();
  }
  Settle(kSlideMs);
  EXPECT_THAT(Texts(), Contains(kLast));

  Press(SCAN_END);
  EXPECT_THAT(FocusedRow(), Contains(kLast));
  // Home goes to the back row, above the form's own.
  Press(SCAN_HOME);
  Press(SCAN_DOWN);
  EXPECT_THAT(FocusedRow(), Contains(kFirst));

  // Down and Page Down go past the rows that were made with the form.
  FocusRow("Core 2 at 2400 MHz (mV)");
  Press(SCAN_HOME);
  std::vector<std::string> focused{""};
  for (int i = 0; i < 40 && focused.back() != kLast; ++i) {
    Press(SCAN_PAGE_DOWN);
    Settle(kSlideMs);
    ASSERT_TRUE(in_sight()) << i;
    const auto row = FocusedRow();
    ASSERT_FALSE(row.empty());
    EXPECT_NE(row.front(), focused.back());
    focused.push_back(row.front());
  }
  EXPECT_EQ(focused.back(), kLast);

  // A question picked elsewhere, such as among the favourites, is found on the form opened afresh, far past its sight.
  const auto& controls = CurrentPage().controls.all();
  const auto last =
      std::find_if(controls.rbegin(), controls.rend(), [](auto& control) { return control->question_id; });
  ASSERT_NE(last, controls.rend());
  Press(SCAN_HOME);
  Press(SCAN_DOWN);
  Press(SCAN_ESC);
  machine().Call([&] { session().Get<AdvancedPage>().ShowQuestion(**last); });
  Settle(kSlideMs);
  EXPECT_THAT(FocusedRow(), Contains(kLast));
  EXPECT_TRUE(in_sight());
}

TEST_F(AdvancedPageTest, ADriverRefusesOneValueAndSetsAnother) {
  OpenCard();
  FocusRow("Drive Link Speed");
  Press(u'+', 3);
  EXPECT_THAT(FocusedRow(), Contains("6 Gb/s"));
  FocusRow("Workload");
  Press(u'+');
  FocusRow("Queue Depth");
  EXPECT_THAT(FocusedRow(), Not(Contains("32")));
}

TEST_F(AdvancedPageTest, EscTakesAnEntryBackAndLeavingCommitsIt) {
  OpenCard();
  FocusRow("Queue Depth");
  Type(u"7");
  Press(SCAN_ESC);
  EXPECT_THAT(FocusedRow(), Contains("32"));
  Type(u"64");
  Press(SCAN_RIGHT);
  Press(SCAN_LEFT);
  EXPECT_THAT(FocusedRow(), testing::IsSupersetOf({"Queue Depth", "64"}));
}

TEST_F(AdvancedPageTest, AFormSetThatComesAndGoesIsListedWhileItIsThere) {
  OpenCard();
  Choose("Attach Enclosure");
  Press(SCAN_ESC);
  Choose("Drive Enclosure");
  Choose("Front Bays");
  EXPECT_THAT(Texts(), Contains("Advanced\\Drive Enclosure\\Front Bays"));

  // Its forms are taken away while one of them is on the screen.
  machine().Call([&] {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EXPECT_EQ(database->RemovePackageList(database, CurrentPage().handle), EFI_SUCCESS);
  });
  Settle();
  EXPECT_THAT(Texts(), Contains("CPU Configuration"));
  EXPECT_THAT(Texts(), Not(Contains("Drive Enclosure")));
  EXPECT_FALSE(FocusedRow().empty());
}

TEST_F(AdvancedPageTest, ALanguageChangesTheWholePageAtOnce) {
  FocusRow("System Language");
  Press(u'+');
  EXPECT_THAT(Texts(), Not(Contains("System Language")));
  EXPECT_THAT(Texts(), Not(Contains("Advanced")));
  Press(u'-');
  EXPECT_THAT(FocusedRow(), Contains("System Language"));
}

// The board's help texts are in English only, so the questions get translations of their own.
TEST_F(AdvancedPageTest, TheHelpFollowsTheLanguageFromThePopupAndFromTheRow) {
  const EFI_HII_HANDLE forms = board().Find<board::MainFormSet>()->hii_handle();
  const auto translate_help = [&](uint16_t question, const char* language, TextView text) {
    for (const engine::Page& page : driver().engine.tables.pages()) {
      for (const ControlPtr& control : page.controls) {
        if (control->handle != forms || control->question_id != question) continue;
        machine().Call([&] { driver().engine.strings.SetHiiString(forms, control->help, language, Text(text)); });
      }
    }
  };
  const auto choose_language = [&](std::string_view language) {
    const gui::CView* button = session().navigator().current()->FindCaption(strings::kLanguageButton);
    ASSERT_TRUE(button);
    Click(button->GetAbsolutePosition() + Point{4, button->GetHeight() / 2});
    Click(language);
  };
  constexpr std::string_view kAssetTagHelp =
      "A name or inventory number of up to 16 characters, which management tools can read.";
  translate_help(board::main_forms::question::kAssetTag, "de-DE", u"Ein Name oder eine Inventarnummer.");
  translate_help(board::main_forms::question::kLanguage, "fr-FR", u"La langue du setup.");

  // The popup's button takes the focus, and so the help, from the row.
  FocusRow("Asset Tag");
  EXPECT_THAT(Texts(), Contains(kAssetTagHelp));
  choose_language("Deutsch");
  EXPECT_THAT(Texts(), Not(Contains(kAssetTagHelp)));
  Press(u'\t');
  EXPECT_THAT(FocusedRow(), Contains("Inventarnummer"));
  EXPECT_THAT(Texts(), Contains("Ein Name oder eine Inventarnummer."));

  // The row keeps the focus while it changes the language.
  choose_language("English");
  Press(u'\t');
  FocusRow("System Language");
  Press(u'+');
  EXPECT_THAT(Texts(), Contains("Moniteur"));
  EXPECT_THAT(Texts(), Contains("La langue du setup."));
  EXPECT_THAT(Texts(), Not(Contains("The language of setup and of the messages at start-up. It changes at once.")));
}

TEST_F(AdvancedPageTest, AnOpenDateEditorKeepsItsRowLitAndItsHelp) {
  constexpr const char* kHelp = "The date of the real-time clock. A change takes effect at once.";
  Click("Main");
  FocusRow("System Date");
  Press(u'\r');
  EXPECT_THAT(Texts(), Contains("Set"));
  EXPECT_THAT(Texts(), Contains(kHelp));
  Press(SCAN_RIGHT);
  EXPECT_THAT(Texts(), Contains(kHelp));

  // The focus that left for another row comes back to the date, not into the closed editor.
  FocusRow("System Time");
  EXPECT_THAT(Texts(), Not(Contains("Set")));
  Press(SCAN_UP);
  EXPECT_THAT(FocusedRow(), Contains("System Date"));
  EXPECT_THAT(Texts(), Contains(kHelp));
  Press(u'\r');
  Press(SCAN_ESC);
  EXPECT_THAT(FocusedRow(), Contains("System Date"));
  EXPECT_THAT(Texts(), Contains(kHelp));
}

TEST_F(AdvancedPageTest, TabGoesRoundTheBarsAndBackToTheRow) {
  FocusRow("Asset Tag");
  Press(u'\t');
  EXPECT_THAT(FocusedRow(), Contains("Last Modified"));
  Press(u'\t');
  EXPECT_THAT(FocusedRow(), Contains("English"));
  Press(u'\t');
  EXPECT_THAT(FocusedRow(), Contains("Asset Tag"));
}

TEST_F(AdvancedPageTest, ABarButtonExplainsItselfWhileThePointerRestsOnIt) {
  const std::pair<EFI_STRING_ID, EFI_STRING_ID> cases[] = {
      {strings::kLanguageButton, strings::kLanguageToolTip},
      {strings::kFavouritesButton, strings::kFavouritesToolTip},
      {strings::kSearchButton, strings::kSearchTitle},
      {strings::kHotKeysButton, strings::kHotKeysToolTip},
      {strings::kFanControlButton, strings::kFanControlToolTip},
  };
  const gui::CView& tip = session().runtime().tool_tip().view();
  for (const auto& [button, tool_tip] : cases) {
    const std::string caption = Narrow(driver().engine.strings.OwnString(button));
    SCOPED_TRACE(caption);
    // The language's name also stands in the rows; the button is the one in a bar.
    const gui::CView* view = nullptr;
    const std::function<void(const gui::CView&)> find = [&](const gui::CView& at) {
      const auto* button = at.ControllerAs<gui::CButtonControl>();
      const int y = at.GetBounds().y;
      const bool in_bar = y < kTopBarHeight || y >= gui::kLayoutScreen.height - kBottomBarHeight;
      if (button && in_bar && Narrow(button->label().GetText()) == caption) view = &at;
      for (const gui::CView& child : at.Children()) find(child);
    };
    find(session().navigator().current()->root().view());
    ASSERT_TRUE(view);
    for (const Point at : {Point{512, 400}, view->GetBounds().Center()}) {
      board().Find<board::PointerInput>()->Report(at, PointerCode::kNone);
      Settle();
    }
    EXPECT_TRUE(tip.IsVisible());
    EXPECT_EQ(session().runtime().tool_tip().label().GetText(), driver().engine.strings.OwnString(tool_tip));
    // On the screen, above the page: where its text leaves room, the box shows its own colour.
    Settle();
    const Rect box = tip.GetBounds();
    EXPECT_GT(PixelsOfColour(box, gui::theme::kHovered.argb), box.width * box.height / 2);
  }
  board().Find<board::PointerInput>()->Report({512, 400}, PointerCode::kNone);
  Settle();
  EXPECT_FALSE(tip.IsVisible());
}

// Where the setting asks for it, setup opens on the advanced page, made before the easy page, with its readings beside
// the form and its favourites' tab; F7 still leads to the easy page.
TEST_F(AdvancedPageTest, SetupMayStartOnAWholeAdvancedPage) {
  ByteVector setup = machine().variables().Get(settings::kSetup).value();
  setup.at(settings::kStartInEasyModeByte) = 0;
  machine().variables().Set(settings::kSetup, setup);
  EnterSetup(SetupMode::kEasy);
  ASSERT_TRUE(session().IsShowing<AdvancedPage>());
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"Hardware Monitor", "32768 MB"}));
  Click("My Favorites");
  EXPECT_THAT(Texts(), Not(Contains(Narrow(driver().engine.strings.OwnString(strings::kNoFavourites)))));
  Press(SCAN_F7);
  EXPECT_EQ(session().navigator().current()->mode(), SetupMode::kEasy);
}

}  // namespace
}  // namespace vantrel::app
