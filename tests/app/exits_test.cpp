#include "app/dialogs/choice_popups.h"
#include "app/dialogs/date_time_page.h"
#include "app/exits/change_log.h"
#include "app/exits/exit_actions.h"
#include "app/front/boot_pages.h"
#include "app/front/front_page_order.h"
#include "app/quick/pending_time.h"
#include "engine/values/order.h"
#include "platform/board_items.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/password_record.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"
#include "textui/post/boot_graphics_table.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Exits : public SetupTest {
 protected:
  void Do(void (*action)(Session&)) {
    machine().Call([&] { action(session()); });
    Settle();
  }
  std::vector<std::string> Changes() {
    std::vector<std::string> lines = Texts();
    std::erase_if(lines, [](const std::string& line) { return line.find("]->[") == std::string::npos; });
    return lines;
  }
  std::optional<ByteVector> Stored(const Variable& variable) { return machine().variables().Get(variable); }
  engine::Order StoredOrder(const Variable& variable) { return engine::ParseOrder(Stored(variable).value()); }

  void AddOptions(uint16_t disabled = 2) {
    for (const uint16_t number : {1, 2, 3, 4}) AddBootOption(number, number != disabled);
    machine().variables().Set(engine::kBootOrder, ElementBytes(engine::Order{1, 3, 4, 2}));
  }
  void OpenPostBootMenu() {
    machine().AllowLeaks();
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    machine().Press(SCAN_F8);
    StartBootPhase();
    ASSERT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
    Settle();
  }
  void GoToFrontPage() {
    Do(AskToLeaveSetup);
    Type(u"\r");
  }
};

TEST_F(Exits, SaveListsWhatDiffersResetsAndLeavesTheLog) {
  EnterSetup();
  Enter(u"post delay", u"7");
  Enter(u"temperature limit (", u"80");
  Enter(u"temperature limit (", u"90");
  Enter(u"asset tag", u"Lab");
  Press({SCAN_F10});
  Type(u"\t\r");
  ASSERT_FALSE(machine().reset_type()) << "Tab leads from Ok to Cancel";
  Press({SCAN_F10});
  EXPECT_THAT(Changes(), ElementsAre("Asset Tag []->[Lab]", "POST Delay Time (s) [3]->[7]"));
  Type(u"\r");
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
  EXPECT_THAT(StoredOrder({u"Timeout", EFI_GLOBAL_VARIABLE}), ElementsAre(7));

  EnterSetup();
  Click("Last Modified");
  EXPECT_THAT(Texts(), Contains(testing::StartsWith("[2024/03/15 10:2")));
  EXPECT_EQ(Changes().size(), 2U);
  Press({SCAN_ESC});
  const auto log = Stored(settings::kBiosEventLog);
  Press({SCAN_F10});
  EXPECT_THAT(Texts(), Contains("You have not made any changes to the BIOS settings."));
  Type(u"\r");
  EXPECT_EQ(Stored(settings::kBiosEventLog), log);
}

TEST_F(Exits, FailedSaveSaysSoAndKeepsTheEdits) {
  EnterSetup();
  Enter(u"post delay", u"7");
  machine().variables().write_fault().ArmFrom(1);
  Press({SCAN_F10});
  Type(u"\r");
  ASSERT_FALSE(machine().reset_type());
  EXPECT_THAT(Texts(), Contains(HasSubstr("could not be saved")));
  Type(u"\r");

  machine().variables().write_fault().Disarm();
  Press({SCAN_F10});
  EXPECT_THAT(Changes(), ElementsAre("POST Delay Time (s) [3]->[7]"));
  EXPECT_FALSE(Stored(settings::kBiosEventLog));
  Type(u"\r");
  EXPECT_THAT(StoredOrder({u"Timeout", EFI_GLOBAL_VARIABLE}), ElementsAre(7));
}

TEST_F(Exits, ASaveThatAFormRefusesSaysWhyAndStaysInSetup) {
  EnterSetup();
  Enter(u"peak power limit", u"40");
  Press({SCAN_F10});
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("Peak Power Limit (W): The peak power limit is below the sustained power limit."));
  Type(u"\r");
  EXPECT_FALSE(machine().reset_type());
  EXPECT_TRUE(IsInSetup());
  EXPECT_FALSE(Stored(settings::kBiosEventLog));
}

TEST_F(Exits, PreviousValuesDefaultsAndLeavingStoreNothing) {
  EnterSetup();
  const auto before = machine().variables().entries();
  Press({SCAN_F1});
  Press({SCAN_ESC});
  for (const uint16_t key : {SCAN_F2, SCAN_F5}) {
    Enter(u"post delay", u"7");
    Press({key});
    Type(u"\r");
    Press({SCAN_F10});
    EXPECT_THAT(Changes(), IsEmpty());
    Press({SCAN_ESC});
  }
  Enter(u"post delay", u"7");
  GoToFrontPage();
  EXPECT_THAT(Texts(), Contains("Start"));
  EXPECT_FALSE(driver().engine.state.reset_needed);
  for (const auto& entry : before) {
    if ((entry.attributes & EFI_VARIABLE_NON_VOLATILE) != 0)
      EXPECT_THAT(machine().variables().entries(), Contains(entry));
  }
}

TEST_F(Exits, EscLeadsBackAndAtTheTopToTheFrontPageWhileTheExitRowLeaves) {
  AddOptions();
  EnterSetup(SetupMode::kEasy);
  const Navigator& navigator = session().navigator();
  if (navigator.CurrentMode() != SetupMode::kEasy) Press({SCAN_F7});
  ASSERT_EQ(navigator.CurrentMode(), SetupMode::kEasy);
  Press({SCAN_ESC});
  EXPECT_EQ(navigator.current(), navigator.main_page()) << "no dialog";
  EXPECT_EQ(navigator.CurrentMode(), SetupMode::kAdvanced);

  Enter(u"post delay", u"7");
  Press({SCAN_ESC});
  EXPECT_THAT(Texts(), Contains("Quit without saving?"));
  Type(u"\r");
  ASSERT_TRUE(IsInSetup());
  EXPECT_FALSE(machine().reset_type());
  EXPECT_THAT(Texts(), Contains("Start"));
  for (const auto& [tile, shown] : {std::pair{"Boot Order", "System 3"}, {"Boot Override", "System 4"}}) {
    Click(tile);
    EXPECT_THAT(Texts(), Contains(shown));
    Press({SCAN_ESC});
    Type(u"\r");
    EXPECT_THAT(Texts(), Contains("Start"));
  }
  Click("Enter Setup");
  Press({SCAN_F10});
  EXPECT_THAT(Texts(), Contains("You have not made any changes to the BIOS settings."));
  Press({SCAN_ESC});

  Do([](Session& session) { RunExitAction(session, ExitAction::kDiscardAndExit); });
  Type(u"\r");
  EXPECT_TRUE(machine().RunUntil([&] { return !booted_.empty(); }));
}

TEST_F(Exits, ReorderedBootOptionsOutlastASaveAndTheRowShownBoots) {
  AddOptions();
  EnterSetup();
  GoToFrontPage();
  Type(u"-");
  Click("Boot Order");
  Press({SCAN_DOWN});
  Type(u"-");
  const Point grip = Find("System 1")->GetBounds().Center();
  for (const int step : {0, 20, 40, 60}) {
    board().Find<board::PointerInput>()->Report(grip + Point{0, step}, PointerCode::kLeftButton);
    Settle();
  }
  board().Find<board::PointerInput>()->Report(grip + Point{0, 60}, PointerCode::kNone);
  Settle(kSlideMs);
  Press({SCAN_ESC});
  Type(u"\r");
  const engine::Order order = StoredOrder(engine::kBootOrder);
  EXPECT_THAT(std::span(order).first(3), ElementsAre(3, 4, 1));

  Click("Boot Override");
  Click("System 4");
  EXPECT_THAT(booted_, ElementsAre(4));
  driver().engine.state.stay_in_setup = true;
  Click("System 3");
  Do(ShowBootMenuPopup);
  Click("System 1");
  driver().engine.state.stay_in_setup = false;
  Do(ShowBootMenuPopup);
  EXPECT_THAT(Texts(), testing::Not(Contains("System 2")));
  Click("System 1");
  EXPECT_THAT(booted_, ElementsAre(4, 1));

  Do([](Session& session) { RunExitAction(session, ExitAction::kSaveValues); });
  Type(u"\r");
  EXPECT_EQ(StoredOrder(engine::kBootOrder), order);
  EXPECT_THAT(StoredOrder(kFrontPageLayoutOrder), ElementsAre(6, 5, 7, 8, 9));
}

TEST_F(Exits, F8OpensTheBootMenuOnlyOnTheEasyPageOfABoardThatOffersIt) {
  const auto shows_dialog = [this] { return session().navigator().current() != session().navigator().main_page(); };
  AddOptions();
  EnterSetup();
  Press({SCAN_F8});
  EXPECT_FALSE(shows_dialog());
  Press({SCAN_F7});
  Press({SCAN_F8});
  EXPECT_TRUE(shows_dialog());
  EXPECT_THAT(Texts(), Contains("System 3"));

  ByteVector items(sizeof(BOARD_ITEM_CONTROL));
  machine().variables().Set(kBoardItemControl, items);
  EnterSetup(SetupMode::kEasy);
  ASSERT_EQ(session().navigator().CurrentMode(), SetupMode::kEasy);
  Press({SCAN_F8});
  EXPECT_FALSE(shows_dialog());
}

TEST_F(Exits, PostBootMenuBootsTheChoiceAndTheOtherEnabledEntriesBeforeSetupOpens) {
  AddOptions();
  ASSERT_NO_FATAL_FAILURE(OpenPostBootMenu());
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"Please select boot device:", "Enter Setup"}));
  EXPECT_THAT(Texts(), testing::Not(Contains("System 2")));
  Click("System 3");
  ASSERT_TRUE(machine().RunUntil([&] { return session().navigator().CurrentMode() != SetupMode::kNone; }));
  EXPECT_THAT(booted_, ElementsAre(3, 1, 4));
}

TEST_F(Exits, ThePostBootMenuFollowsTheBootOrderAndEscBootsItsFirstEnabledEntry) {
  AddOptions(1);
  ASSERT_NO_FATAL_FAILURE(OpenPostBootMenu());
  const auto top = [this](const char* text) { return Find(text)->GetBounds().y; };
  EXPECT_LT(top("System 3"), top("System 4"));
  EXPECT_LT(top("System 4"), top("System 2"));
  Press({SCAN_ESC});
  ASSERT_TRUE(machine().RunUntil([&] { return session().navigator().CurrentMode() != SetupMode::kNone; }));
  EXPECT_THAT(booted_, ElementsAre(3, 4, 2));
}

TEST_F(Exits, ALongDescriptionKeepsToOneRowInThePostBootMenu) {
  AddOptions();
  const Text description = u"Linux Boot Manager " + Text(580, u'x');
  const auto path = DevicePath().AppendFile(u"long");
  machine().variables().Set(
      {u"Boot0005", EFI_GLOBAL_VARIABLE},
      ByteWriter().U32(kActiveOption).U16(path.size()).TerminatedText(description).Append(path.bytes()).bytes());
  ASSERT_NO_FATAL_FAILURE(OpenPostBootMenu());
  const gui::CView* row = Find(TextView(description));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->GetHeight(), Find("System 1")->GetHeight());
}

TEST_F(Exits, ThePostBootMenuMarksTheLogoTableAsNoLongerShown) {
  EXPECT_EQ(kPasswordRecord.WriteAs(ORLOKESH_SETUP{.QuietBoot = QuietBootMode::kScaledLogo}), EFI_SUCCESS);
  AddOptions();
  ASSERT_NO_FATAL_FAILURE(OpenPostBootMenu());
  const auto tables = machine().acpi().Find("BGRT");
  ASSERT_EQ(tables.size(), 1U);
  EXPECT_EQ(ByteReader(tables[0]).Read<textui::BGRT>().Status, 0);
}

TEST_F(Exits, DamagedVariablesAreReadWithinTheirSize) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  const std::pair<engine::Order, engine::Order> kCases[] = {{{9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
                                                            {{9, 8}, {5, 6, 7, 8, 9}},
                                                            {{7, 7, 5, 6, 8}, {7, 5, 6, 8, 9}},
                                                            {{2, 9, 8, 7, 6}, {5, 6, 7, 8, 9}}};
  for (const auto& [stored, shown] : kCases) {
    machine().variables().Set(kFrontPageLayoutOrder, ElementBytes(stored));
    EXPECT_EQ(engine::ParseOrder(BytesOf(ReadFrontPageOrder())), shown);
  }
  machine().variables().Set(settings::kBiosEventLog, ByteWriter().TerminatedText(u"whole").U16(u'x').U8(1).bytes());
  EXPECT_THAT(ReadChangeLog(), ElementsAre(u"whole"));
}

TEST_F(Exits, DatePageSetsTheClockAndCancelDoesNot) {
  EnterSetup();
  for (const bool save : {false, true}) {
    Do(OpenDateTimePage);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"03", "15", "2024"}));
    Type(u"13");
    Press({SCAN_RIGHT});
    Type(u"40");
    Click(save ? "Save" : "Cancel");
    EXPECT_EQ(machine().clock().Now().Month, save ? 12 : 3);
    EXPECT_EQ(machine().clock().Now().Day, save ? 31 : 15);
  }
}

TEST(PendingTime, StaysADateThatExists) {
  PendingTime time;
  time.Set(TimeField::kYear, 2000);
  time.Set(TimeField::kDay, 31);
  time.Set(TimeField::kMonth, 2);
  EXPECT_EQ(time.Get(TimeField::kDay), 29);
  time.Set(TimeField::kYear, 2150);
  time.Set(TimeField::kHour, 24);
  EXPECT_EQ(time.Get(TimeField::kYear), 2097);
  EXPECT_EQ(time.Get(TimeField::kDay), 28);
  EXPECT_EQ(time.Get(TimeField::kHour), 0);
}

TEST_F(Exits, LightingIsSavedAndTheLanguageReachesEveryPage) {
  EnterSetup();
  Press({SCAN_F4});
  Click("OFF");
  const auto english = Texts();
  machine().Call([&] {
    const Page& page = *session().navigator().current();
    ShowLanguagePopup(session(), *page.FindCaption(strings::kLanguageButton));
  });
  Click("Deutsch");
  EXPECT_THAT(Texts(), Contains("Deutsch"));
  EXPECT_THAT(english, Contains("Asset Tag"));
  EXPECT_THAT(Texts(), testing::Not(Contains("Asset Tag")));
  Press({SCAN_F10});
  EXPECT_THAT(Texts(), Contains("Abbrechen"));
  Type(u"\r");
  EXPECT_THAT(Stored(settings::kSetupLedData).value(), ElementsAre(0, 0, 0, 0));
}

}  // namespace
}  // namespace vantrel::app
