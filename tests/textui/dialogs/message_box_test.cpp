#include "textui/dialogs/message_box.h"

#include "platform/key_input.h"
#include "resources/string_ids.h"
#include "tests/textui/dialogs/dialog_test.h"
#include "textui/screen/color_sequence.h"

namespace vantrel::textui {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class MessageBoxTest : public DialogTest {
 protected:
  void OpenEx(uint8_t type, std::vector<EFI_STRING_ID> buttons = {}, std::vector<KEY_SPEC> keys = {},
              uint32_t style = 0) {
    const auto count = static_cast<uint16_t>(buttons.size());
    buttons.push_back(0);
    selection_ = 99;
    Open([=, this] {
      return TextMessageBoxEx(ui(), u"Title", u"Message", u"Legend", style, type, buttons.data(), count, keys.data(),
                              keys.size(), &selection_, &key_);
    });
  }

  EFI_STATUS Progress(ProgressAction action, size_t percent = 0, const char16_t* message = nullptr) {
    return machine().Call(
        [&] { return ui().notices.TextProgressPopup(action, u"Copy", message, u"Wait", percent, &progress_, &key_); });
  }
  EFI_STATUS InfoBox(const char16_t* message, size_t seconds, EFI_EVENT* event = nullptr) {
    return machine().Call([&] { return ui().notices.TextInfoBox(u"Note", message, seconds, event); });
  }

  uint8_t selection_ = 99;
  KEY_SPEC key_{};
  void* progress_ = nullptr;
};

TEST_F(MessageBoxTest, IsLaidOutAroundItsMessage) {
  Open([&] { return TextMessageBox(ui(), u"Disk", u"Erase all of it?\r\nReally", kBoxYesNo | 0x20, nullptr); });
  EXPECT_EQ(Popup(),
            "┌────── Disk ──────┐\n"
            "│                  │\n"
            "│  Erase all of it?│\n"
            "│            Really│\n"
            "│                  │\n"
            "├──────────────────┤\n"
            "│   Yes   No       │\n"
            "└──────────────────┘\n");
  EXPECT_EQ(screen().At(40, 11).character, u'┌');
  EXPECT_EQ(Highlighted(), "Yes");
}

TEST_F(MessageBoxTest, ReportsTheButtonAndRestoresTheScreen) {
  const struct {
    uint8_t type;
    std::initializer_list<sim::Key> keys;
    uint8_t button;
  } cases[] = {
      {kBoxOk, {SCAN_RIGHT, u'\r'}, 0},
      {kBoxOk, {SCAN_ESC}, 1},
      {9, {SCAN_RIGHT, u'\r'}, 0},
      {kBoxNoButtons, {u'\r', u'x', SCAN_ESC}, 1},
      {kBoxYesNo, {SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT, u'\r'}, 0},
      {kBoxOkCancel, {SCAN_RIGHT, SCAN_RIGHT, u'\r'}, 1},
      {kBoxCustomButtons, {SCAN_RIGHT, SCAN_ESC}, 1},
  };
  for (const auto& [type, keys, button] : cases) {
    SCOPED_TRACE(type);
    Open([&, type = type] { return TextMessageBox(ui(), nullptr, u"?", type, &selection_); });
    if (type == kBoxOkCancel) EXPECT_THAT(Popup(), HasSubstr("Ok     Cancel  │"));
    Press(keys);
    EXPECT_EQ(result(), EFI_SUCCESS);
    EXPECT_EQ(selection_, button);
    EXPECT_TRUE(ScreenIsRestored());
  }
}

TEST_F(MessageBoxTest, KeepsItsButtonsOnTheScreenUnderAnyMessage) {
  const Text endless(3000, u'w');
  Open([&] { return TextMessageBox(ui(), endless.c_str(), endless.c_str(), kBoxOk, nullptr); });
  EXPECT_THAT(Popup(), StartsWith("┌ " + std::string(38, 'w') + "... ┐"));
  EXPECT_THAT(screen().Row(29), HasSubstr("└──"));
  EXPECT_EQ(Highlighted(), "Ok");
}

TEST_F(MessageBoxTest, ExtendedBoxHasCustomButtonsColoursAndExitKeys) {
  OpenEx(kBoxCustomButtons, {strings::kYes, strings::kNo, strings::kCancel, 0xFFFF}, {}, 4);
  EXPECT_EQ(screen().At(50, 13).attribute, 0x4F);
  Press({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
  EXPECT_EQ(Highlighted(), "Cancel");
  Press({u'\r'});
  EXPECT_EQ(selection_, 2);

  OpenEx(kBoxNoButtons, {}, {{SCAN_F1, 0, EFI_SHIFT_STATE_VALID | kEitherControl}});
  EXPECT_THAT(Popup(), HasSubstr(" Legend "));
  Press({u'x', SCAN_F1});
  EXPECT_FALSE(result());
  Press({{SCAN_F1, EFI_LEFT_CONTROL_PRESSED}});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(key_.ScanCode, SCAN_F1);
  EXPECT_EQ(selection_, 99);
  EXPECT_TRUE(ScreenIsRestored());

  OpenEx(kBoxNoButtons, {}, {}, kBoxStyleClearScreen);
  Press({u'x'});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(screen().Text(), "");

  OpenEx(kBoxCustomButtons, {5, 5, 5, 5, 5});
  EXPECT_EQ(result(), EFI_UNSUPPORTED);
  Open([&] { return TextMessageBoxEx(ui(), u"", u"", nullptr, 0, kBoxOk, nullptr, 0, nullptr, 1, nullptr, nullptr); });
  EXPECT_EQ(result(), EFI_INVALID_PARAMETER);
}

TEST_F(MessageBoxTest, ProgressFillsItsBarAndUsesUpNoStrings) {
  const EFI_STRING_ID before = AddString(u"x");
  ASSERT_EQ(Progress(ProgressAction::kOpen, 0, u"First"), EFI_SUCCESS);
  machine().Press(u'q');
  ASSERT_EQ(Progress(ProgressAction::kUpdate, 37, u"abcdefghijklmnopqrstuvwxyz"), EFI_SUCCESS);
  EXPECT_THAT(Popup(), HasSubstr("│ abcdefghijklmnopqrstuvwxyz │\n"
                                 "│                            │\n"
                                 "├─────────────37%────────────┤\n"
                                 "│██████████                  │\n"
                                 "└─────────── Wait ───────────┘\n"));
  EXPECT_EQ(key_.UnicodeChar, u'q');
  EXPECT_EQ(Progress(ProgressAction::kUpdate, 1000), EFI_SUCCESS);
  EXPECT_THAT(Popup(), HasSubstr("100%────────────┤\n│████████████████████████████│"));

  EXPECT_EQ(Progress(ProgressAction::kClose), EFI_SUCCESS);
  EXPECT_TRUE(ScreenIsRestored());
  EXPECT_EQ(Progress(ProgressAction::kUpdate), EFI_UNSUPPORTED);
  EXPECT_EQ(Progress(ProgressAction::kClose), EFI_SUCCESS);
  EXPECT_EQ(AddString(u"y"), before + 1);
}

TEST_F(MessageBoxTest, TimedBoxGoesAwayAndAnUntimedOneStays) {
  const size_t events = machine().usage().events;
  ASSERT_EQ(InfoBox(u"Replaced", 1), EFI_SUCCESS);
  ASSERT_EQ(InfoBox(u"Brief", 2), EFI_SUCCESS);
  machine().RunFor(1900);
  EXPECT_TRUE(screen().Shows("Brief"));
  machine().RunFor(200);
  EXPECT_TRUE(ScreenIsRestored());

  ASSERT_EQ(InfoBox(u"Lasting", 0), EFI_SUCCESS);
  machine().RunFor(5000);
  EXPECT_TRUE(screen().Shows("Lasting"));
  EXPECT_EQ(machine().usage().events, events);
}

TEST_F(MessageBoxTest, TimedBoxClosesUnderAnotherAndSparesWhatWasPrintedMeanwhile) {
  EXPECT_EQ(InfoBox(u"A notice wider than the question", 1), EFI_SUCCESS);
  OpenEx(kBoxOk);
  machine().RunFor(1100);
  EXPECT_THAT(Popup(), StartsWith("┌─ Title ─┐\n│         │\n│ Message │\n"));
  Press({u'\r'});
  EXPECT_TRUE(ScreenIsRestored());

  EXPECT_EQ(InfoBox(u"Brief", 1), EFI_SUCCESS);
  machine().Call([&] { ui().painter.DrawStringAt({0, 15}, u"printed", kPlainAttribute); });
  machine().RunFor(1100);
  EXPECT_EQ(Popup(), "printed\n");
}

TEST(StripColorCodes, DropsBothFormsAndAnUnendedSequence) {
  EXPECT_EQ(StripColorCodes(u"abc\x1b[;44;mdef\\x1b[1;37;40m\x1bg\x1b[44"), u"abcdef\x1bg");
}

}  // namespace
}  // namespace vantrel::textui
