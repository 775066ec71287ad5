#pragma once

#include <gmock/gmock.h>

#include "app/core/session.h"
#include "board/pointer_input.h"
#include "boot/options/boot_option.h"
#include "gui/containers/scroll_area.h"
#include "gui/text/label.h"
#include "platform/byte_writer.h"
#include "tests/support/board_test.h"

namespace vantrel::app {

// The graphical setup on the simulated board, used as a person would: things are found by the text that they show.
class SetupTest : public BoardTest {
 protected:
  // Starts the machine anew, with the operating system's request for setup.
  void EnterSetup(SetupMode mode = SetupMode::kAdvanced) {
    machine().AllowLeaks();
    machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    StartBootPhase();
    for (int waited = 0; waited < kMostSettles && !IsInSetup(); ++waited) machine().RunFor(kSettleMs);
    ASSERT_TRUE(IsInSetup());
    Settle();
    if (session().navigator().current()->mode() == SetupMode::kEasy && mode == SetupMode::kAdvanced) Press({SCAN_F7});
  }
  bool IsInSetup() { return driver().setup.session() && session().navigator().current(); }
  Session& session() { return *driver().setup.session(); }

  void Settle(uint64_t ms = kSettleMs) { machine().RunFor(ms); }
  void Press(sim::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      machine().Press(key);
      Settle();
    }
  }
  void Type(TextView text) {
    for (const char16_t& character : text) {
      machine().Type({&character, 1});
      Settle();
    }
  }
  void Click(Point position) {
    for (const PointerCode code : {PointerCode::kNone, PointerCode::kLeftButton, PointerCode::kNone}) {
      board().Find<board::PointerInput>()->Report(position, code);
      Settle();
    }
  }
  // Waits for a sliding page first. The text must be in sight.
  void Click(std::string_view text) {
    Settle(kSlideMs);
    const gui::CView* view = Find(text);
    ASSERT_TRUE(view) << text << " is not among " << testing::PrintToString(Texts());
    Click(view->GetAbsolutePosition() + Point{4, view->GetHeight() / 2});
  }
  // The same for a text of any script, matched whole.
  void Click(TextView text) {
    Settle(kSlideMs);
    const gui::CView* view = Find(text);
    ASSERT_TRUE(view) << Narrow(text) << " is not among " << testing::PrintToString(Texts());
    Click(view->GetAbsolutePosition() + Point{4, view->GetHeight() / 2});
  }
  // Boot#### as "System N", whose program notes N in booted_ and fails.
  void AddBootOption(uint16_t number, bool active = true) {
    const Text name = u"System " + Text(1, static_cast<char16_t>(u'0' + number));
    const auto path = DevicePath().AppendFile(name);
    machine().images().RegisterPath(path, [this, number](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
      const sim::HostScope host;
      booted_.push_back(number);
      return EFI_ABORTED;
    });
    ByteWriter value;
    value.U32(active ? kActiveOption : 0).U16(path.size()).TerminatedText(name).Append(path.bytes());
    machine().variables().Set(
        {boot::OptionVariableName(engine::OptionKind::kBoot, number).c_str(), EFI_GLOBAL_VARIABLE}, value.bytes());
  }
  // Types a value into the question with this English prompt, through the search, which reaches it wherever it is.
  void Enter(TextView prompt, TextView value) {
    Press({SCAN_F9});
    Type(prompt);
    Type(u"\r");
    Type(value);
    Type(u"\r");
    Press({SCAN_ESC});
  }
  // Presses Down until the focus is in the row with this text.
  void FocusRow(std::string_view text) {
    Press({SCAN_HOME});
    for (int i = 0; i < kMostRows && std::ranges::count(FocusedRow(), text) == 0; ++i) Press({SCAN_DOWN});
    ASSERT_THAT(FocusedRow(), testing::Contains(std::string(text)));
  }

  void Choose(std::string_view row) {
    FocusRow(row);
    Type(u"\r");
  }
  // The text that follows a row's prompt on the current page.
  std::string ValueOf(std::string_view row) {
    const auto texts = Texts();
    const auto prompt = std::ranges::find(texts, row);
    return texts.end() - prompt < 2 ? "no such row" : prompt[1];
  }

  // How many pixels of the box on the screen show this colour; alpha does not count.
  int PixelsOfColour(const Rect& box, uint32_t argb) {
    const auto pixels = machine().display().pixels();
    const uint32_t width = machine().display().size().width;
    int count = 0;
    for (int y = box.y; y < box.Bottom(); ++y) {
      for (int x = box.x; x < box.Right(); ++x) count += (pixels[y * width + x] & 0xFFFFFF) == (argb & 0xFFFFFF);
    }
    return count;
  }

  // Those of the current page that are not hidden, whether scrolled into sight or not.
  std::vector<std::string> Texts() { return TextsIn(session().navigator().current()->root().view()); }
  // Those of every page, the ones under a dialog too.
  std::vector<std::string> TextsOnScreen() { return TextsIn(session().runtime().root()); }
  std::vector<std::string> FocusedRow() {
    const gui::CView* focused = session().runtime().focus().GetFocused();
    if (!focused) return {};
    // The back row is a button that stands in the list itself.
    const gui::CView& row = *focused->GetControlledAncestor();
    return TextsIn(row.ControllerAs<gui::CScrollArea>() ? *focused : row);
  }
  // The last, and so the topmost, label with this text.
  const gui::CView* Find(std::string_view text) {
    const gui::CView* found = nullptr;
    ForEachLabel(session().navigator().current()->root().view(), [&](const gui::CLabel& label) {
      if (Narrow(label.GetText()) == text) found = &label.view();
    });
    return found;
  }
  // Narrow makes each character of other scripts a question mark, so texts in them are compared whole.
  const gui::CView* Find(TextView text) {
    const gui::CView* found = nullptr;
    ForEachLabel(session().navigator().current()->root().view(), [&](const gui::CLabel& label) {
      if (label.GetText() == text) found = &label.view();
    });
    return found;
  }
  // Whether what was drawn, bit by bit, is what drawing everything again gives.
  bool MatchesFullRepaint() {
    return machine().Call([&] {
      gui::CRuntime& runtime = session().runtime();
      runtime.renderer().Render(runtime.root());
      const auto pixels = machine().display().pixels();
      const std::vector<uint32_t> before(pixels.begin(), pixels.end());
      runtime.renderer().InvalidateScreen();
      runtime.renderer().Render(runtime.root());
      return std::ranges::equal(before, pixels);
    });
  }
  void SaveScreenshot(const std::string& path) {
    Settle(kSlideMs);
    EXPECT_TRUE(machine().display().SavePng(path));
  }

  static constexpr uint64_t kSettleMs = 60;
  static constexpr uint32_t kActiveOption = 1;
  static constexpr uint64_t kSlideMs = 450;
  // Bounds on waiting and searching, so that a fault fails the test rather than hanging it.
  static constexpr int kMostSettles = 100;
  static constexpr int kMostRows = 100;

 private:
  static void ForEachLabel(const gui::CView& view, const std::function<void(const gui::CLabel&)>& visit) {
    if (!view.IsVisible()) return;
    if (const auto* label = view.ControllerAs<gui::CLabel>(); label && !label->GetText().empty()) visit(*label);
    for (const gui::CView& child : view.Children()) ForEachLabel(child, visit);
  }
  static std::vector<std::string> TextsIn(const gui::CView& view) {
    std::vector<std::string> texts;
    ForEachLabel(view, [&](const gui::CLabel& label) { texts.push_back(Narrow(label.GetText())); });
    return texts;
  }

 protected:
  // The numbers of the boot options that were started, in turn.
  std::vector<uint16_t> booted_;
};

}  // namespace vantrel::app
