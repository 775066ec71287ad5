/*
 * Works the list of favourites and the search by keys and clicks, and checks what the pages show
 * and what is stored. The first test judges its edits after a save and a restart, so what counts
 * there is the stored variable and not the page's state. The last one writes a setting into the
 * working copy directly, to hide another from the search.
 */
#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "platform/board_settings.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::Not;

class FavouritesAndSearch : public SetupTest {
 protected:
  // Leaves the page, saves and confirms, then enters setup again and opens the favourites. The
  // assertion on the reset makes sure that the checks after it read a list that went through a
  // restart.
  void SaveAndComeBack() {
    Press({SCAN_ESC});
    Press({SCAN_F10});
    Type(u"\r");
    ASSERT_TRUE(machine().reset_type());
    EnterSetup();
    Press({SCAN_F3});
  }
  // An entry takes six bytes, so 18 bytes count as 3. A variable that does not exist counts as an
  // empty list.
  size_t StoredCount() { return machine().variables().Get(settings::kFavourites).value_or(ByteVector()).size() / 6; }
};

TEST_F(FavouritesAndSearch, EditsOfTheListOutlastARestart) {
  EnterSetup();
  Press({SCAN_F3});
  EXPECT_THAT(Texts(), Contains("Fast Boot"));
  Click("Delete All");
  SaveAndComeBack();
  EXPECT_THAT(Texts(), Not(Contains("Fast Boot")));

  Click("Boot");
  Type(u"\r\r");
  Click("Tuning");
  Type(u"\r");
  Press({SCAN_DOWN});
  Type(u"\r");
  Click("expand all");
  SaveAndComeBack();
  EXPECT_EQ(StoredCount(), 3U);
  Click("Overclock Tuner");
  Press({SCAN_DELETE});
  SaveAndComeBack();
  EXPECT_EQ(StoredCount(), 2U);

  Click("Recover Default");
  SaveAndComeBack();
  EXPECT_GT(StoredCount(), 10U);
  Click("DRAM Voltage");
  Press({SCAN_F4});
  // The focused row is read after the slide to the setting's page has had its time.
  Settle(kSlideMs);
  EXPECT_THAT(FocusedRow(), Contains("DRAM Voltage"));
}

TEST_F(FavouritesAndSearch, AClickOnATreeItemAddsItAndTheHelpFollowsTheFocus) {
  constexpr std::string_view kHelp = "Starts only the devices that the first boot option needs.";
  const auto how_to = testing::HasSubstr("Press Enter or click + to add a setting.");
  EnterSetup();
  Press({SCAN_F3});
  Click("Delete All");
  Click("Boot");
  Click("Fast Boot");
  EXPECT_EQ(std::ranges::count(Texts(), "Fast Boot"), 2) << "in the tree and in the list";
  EXPECT_THAT(Texts(), Contains(kHelp));

  Press({SCAN_DOWN});
  // Asserted here so that the help found below is known to come from the new focus.
  ASSERT_THAT(Texts(), Not(Contains(kHelp)));
  // The list's row is the later of the two; a click on it would go to the setting.
  machine().Call([&] { session().runtime().focus().SetFocus(Find("Fast Boot")->GetControlledAncestor()); });
  Settle();
  EXPECT_THAT(Texts(), Contains(kHelp));
  Click("Delete All");
  EXPECT_THAT(Texts(), Contains(how_to));
}

TEST_F(FavouritesAndSearch, SearchSaysWhyItShowsNothing) {
  EnterSetup();
  Press({SCAN_F9});
  Type(u"v");
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("A query requires a minimum of two characters."));
  Type(u"\r");
  // The refused `v` is still in the box, so this makes the query `vq`, which the message shows in
  // capitals.
  Type(u"q");
  Click("OK");
  EXPECT_THAT(Texts(), Contains("Your Search 'VQ' did not match any results."));
  Press({SCAN_ESC}, 2);
  Press({SCAN_F9});
  Type(u"vOLT");
  Type(u"\r");
  EXPECT_THAT(Texts(), Contains("DRAM Voltage"));
}

TEST_F(FavouritesAndSearch, ASettingThatItsFormHidesIsNotFound) {
  EnterSetup();
  // The deepest idle state but one hides the supply's idle control.
  machine().Call([&] {
    for (const engine::Page& page : driver().engine.tables.pages()) {
      if (page.handle != board().Find<board::MainFormSet>()->hii_handle()) continue;
      for (const auto& control : page.controls) {
        // The question id finds the control, and the control gives the variable and offset to
        // write.
        if (control->question_id != board::main_forms::question::kDeepestSleep) continue;
        const uint8_t shallow = 1;
        EXPECT_EQ(driver().engine.values.WriteCachedBytes(control->variable, engine::GetVarStoreOffset(*control),
                                                          BytesOf(shallow)),
                  EFI_SUCCESS);
      }
    }
  });
  Press({SCAN_F9});
  Type(u"idle control\r");
  EXPECT_THAT(Texts(), Contains("Your Search 'IDLE CONTROL' did not match any results."));
}

}  // namespace
}  // namespace vantrel::app
