#include <cstdlib>

#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "gui/controls/clock_control.h"
#include "platform/board_settings.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::IsEmpty;

constexpr Variable kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};

// Setup's main pages in each language, looked at as a demanding reader would: no text may be cut short or stick out
// of the box that holds it. Setting VANTREL_LANGUAGE_SHOTS to a folder also keeps a picture of each page.
class LanguagesTest : public SetupTest, public testing::WithParamInterface<std::string_view> {
 protected:
  void SetUp() override { machine().variables().Set(kPlatformLang, ElementBytes(GetParam())); }

  Text Word(EFI_STRING_ID id) { return driver().engine.strings.OwnString(id); }

  // Each text that is cut, that is taller than its own box, that reaches past the nearest box that clips it, or that
  // runs into another text of its layer (a dialog covers the page below it).
  // `shown` is a text of the page, so that a click gone astray cannot leave another page to be looked at.
  void ExpectWhole(std::string_view page, EFI_STRING_ID shown = 0) {
    Settle(kSlideMs);
    if (shown) ASSERT_TRUE(Find(Word(shown))) << page << " in " << GetParam() << " is not open";
    const gui::CView& root = session().navigator().current()->root().view();
    std::vector<std::string> faults;
    std::vector<std::tuple<const gui::CView*, Rect, std::string>> inked;
    Visit(root, [&](const gui::CLabel& label) {
      const std::string text = Narrow(label.GetText());
      if (label.IsCut()) faults.push_back(text + " (cut)");
      const Rect ink = label.GetInkBounds().Translated(label.view().GetAbsolutePosition());
      const Rect box = Rect::At(label.view().GetAbsolutePosition(), label.view().GetSize());
      if (ink.y < box.y || ink.Bottom() > box.Bottom()) faults.push_back(text + " (too tall for its box)");
      // Rows beyond a list's top or bottom are scrolled, not clipped, and an editor scrolls its text sideways.
      Rect seen = ink;
      const gui::CView* layer = &label.view();
      bool clipped_once = false;
      for (; layer->GetParent() != &root; layer = layer->GetParent()) {
        if (!layer->GetParent()->ClipsChildren()) continue;
        const Rect room = layer->GetParent()->GetBounds();
        if (!clipped_once && ink.Right() > room.Right()) faults.push_back(text + " (sticks out)");
        clipped_once = true;
        seen = seen.Intersection(room);
      }
      if (seen.IsEmpty()) return;
      for (const auto& [other_layer, other_seen, other_text] : inked) {
        if (other_layer == layer && seen.Intersects(other_seen))
          faults.push_back(text + " (runs into " + other_text + ")");
      }
      inked.emplace_back(layer, seen, text);
    });
    ExpectClockWhole(faults);
    EXPECT_THAT(faults, IsEmpty()) << page << " in " << GetParam();
    if (const char* folder = std::getenv("VANTREL_LANGUAGE_SHOTS")) {
      EXPECT_TRUE(machine().display().SavePng(std::string(folder) + "/" + std::string(GetParam()) + "-" +
                                              std::string(page) + ".png"));
    }
  }

 private:
  // A dialog may hide the clock of the page below, but not cut it in half.
  void ExpectClockWhole(std::vector<std::string>& faults) {
    const Navigator& navigator = session().navigator();
    if (!navigator.main_page() || navigator.current() == navigator.main_page()) return;
    std::optional<Rect> clock;
    VisitViews(navigator.main_page()->root().view(), [&](const gui::CView& view) {
      if (view.ControllerAs<gui::CClockControl>()) clock = view.GetBounds();
    });
    if (!clock) return;
    for (const gui::CView& layer : navigator.current()->root().view().Children()) {
      if (!layer.IsVisible()) continue;
      const Rect shared = layer.GetBounds().Intersection(*clock);
      if (!shared.IsEmpty() && shared != *clock) faults.push_back("the clock (partly covered)");
    }
  }

  static void VisitViews(const gui::CView& view, const std::function<void(const gui::CView&)>& visit) {
    if (!view.IsVisible()) return;
    visit(view);
    for (const gui::CView& child : view.Children()) VisitViews(child, visit);
  }

  static void Visit(const gui::CView& view, const std::function<void(const gui::CLabel&)>& visit) {
    if (!view.IsVisible() || view.GetWidth() <= 0 || view.GetHeight() <= 0) return;
    if (const auto* label = view.ControllerAs<gui::CLabel>(); label && !label->GetText().empty()) visit(*label);
    for (const gui::CView& child : view.Children()) Visit(child, visit);
  }
};

TEST_P(LanguagesTest, TheEasyPageTheSavePromptAndTheFanPage) {
  EnterSetup(SetupMode::kEasy);
  ExpectWhole("easy");
  Press({SCAN_F10});
  ExpectWhole("save", strings::kSaveAndResetQuestion);
  Press(SCAN_ESC);
  Press({SCAN_F6});
  ExpectWhole("fans", strings::kFanPageTitle);
}

TEST_P(LanguagesTest, TheAdvancedPageOnEachTab) {
  EnterSetup();
  for (int tab = 0; tab < 8; ++tab) {
    ExpectWhole("tab" + std::to_string(tab));
    Press({SCAN_RIGHT});
  }
}

TEST_P(LanguagesTest, TheFlashTool) {
  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  EnterSetup();
  ExpectWhole("update-method", strings::kViaStorage);
  Click(Word(strings::kViaStorage));
  Click(Word(strings::kNextButton));
  ExpectWhole("flash", strings::kFlashToolTitle);
}

TEST_P(LanguagesTest, TheNetworkDialogs) {
  BeforeDriver([](board::Board&) { EXPECT_EQ(settings::kNetworkStack.WriteAs(uint64_t{1}), EFI_SUCCESS); });
  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  EnterSetup();
  Click(Word(strings::kViaInternet));
  Click(Word(strings::kNextButton));
  ExpectWhole("link-types", strings::kNetworkPrompt);
  // A tile is chosen by a click and taken by another.
  const auto choose = [&](EFI_STRING_ID tile) {
    Click(Word(tile));
    Click(Word(tile));
  };
  choose(strings::kPppoe);
  ExpectWhole("pppoe", strings::kPppoePrompt);
  Click(Word(strings::kPreviousButton));
  choose(strings::kFixedIp);
  ExpectWhole("fixed-ip", strings::kFixedIpPrompt);
}

TEST_P(LanguagesTest, TheSearchAndItsResults) {
  EnterSetup();
  Press({SCAN_F9});
  ExpectWhole("search", strings::kSearchNote);
  Type(u"cpu\r");
  ExpectWhole("search-results", strings::kSearchNote);
}

TEST_P(LanguagesTest, TheProfileToolAndItsQuestion) {
  machine().AddDisk(sim::Bus::kUsb).files().Put(u"profiles/quiet.CMO", "x");
  EnterSetup();
  Press(SCAN_RIGHT, 5);
  Click(board().Find<board::MainFormSet>()->String(board::main_forms::prompt::kUserProfile));
  Press(u'\r');
  ExpectWhole("profiles", strings::kProfileTitle);
  Press(SCAN_F2);
  ExpectWhole("profile-save", strings::kProfileSaveQuestion);
}

TEST_P(LanguagesTest, TheBootMenu) {
  machine().AllowLeaks();
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  machine().Press(SCAN_F8);
  StartBootPhase();
  ASSERT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
  ExpectWhole("boot-menu", strings::kBootMenuEnterSetup);
}

INSTANTIATE_TEST_SUITE_P(, LanguagesTest,
                         testing::Values("en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU",
                                         "ko-KR"),
                         [](const auto& info) {
                           std::string name(info.param);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace vantrel::app
