#include <string>

#include "resources/string_ids.h"
#include "tests/support/reference_picture.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

// One picture of each of setup's pages and main dialogs, on a screen of 1024 x 768, compared with
// tests/references/page_<name>.png. scripts/renew-references makes them anew, and the README's pictures with them.
class PagesPictureTest : public SetupTest {
 protected:
  static constexpr Point kPointerCorner{1016, 760};

  // Two operating systems to boot, so that the lists of boot options are not empty.
  void SetUp() override {
    machine().display().SetModes({{1024, 768}});
    AddBootOption(1);
    AddBootOption(2);
  }

  // `shown` is a text of the page, so that a key gone astray cannot leave another page to be compared.
  void ExpectPage(const std::string& name, EFI_STRING_ID shown = 0) {
    // The pointer waits in the corner, where it covers nothing.
    board().Find<board::PointerInput>()->Report(kPointerCorner, PointerCode::kNone);
    Settle(kSlideMs);
    if (shown) ASSERT_TRUE(FindOnScreen(driver().engine.strings.OwnString(shown))) << name << " is not open";
    const sim::Display& display = machine().display();
    const Size size{static_cast<int>(display.size().width), static_cast<int>(display.size().height)};
    ExpectMatchesReference(ElementBytes(display.pixels()), size, "page_" + name);
  }

 private:
  bool FindOnScreen(const Text& text) { return std::ranges::count(TextsOnScreen(), Narrow(text)) != 0; }
};

TEST_F(PagesPictureTest, TheEasyPageAndTheSaveQuestion) {
  EnterSetup(SetupMode::kEasy);
  ExpectPage("easy");
  Press({SCAN_F10});
  ExpectPage("save_question", strings::kSaveAndResetQuestion);
}

TEST_F(PagesPictureTest, EachTabOfTheAdvancedPage) {
  EnterSetup();
  for (int tab = 0; tab < 8; ++tab) {
    ExpectPage("advanced_tab" + std::to_string(tab));
    Press({SCAN_RIGHT});
  }
}

TEST_F(PagesPictureTest, TheQuitQuestionAndTheFrontPage) {
  EnterSetup();
  Press({SCAN_ESC});
  ExpectPage("quit_question");
  Type(u"\r");
  ExpectPage("front");
}

}  // namespace
}  // namespace vantrel::app
