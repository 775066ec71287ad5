#include "textui/dialogs/text_box.h"

#include "tests/textui/dialogs/dialog_test.h"
#include "textui/controls/popup_edit_control.h"

namespace vantrel::textui {
namespace {

using testing::HasSubstr;

bool EFIAPI RefuseRepeats(size_t field, char16_t character, const char16_t* text) {
  return field == 0 && TextView(text).find(character) == TextView::npos;
}

class TextBoxTest : public DialogTest {
 protected:
  void OpenBox(std::vector<TEXT_BOX_FIELD> fields) {
    fields_ = std::move(fields);
    const EFI_STRING_ID title = AddString(u"Sign in");
    Open([=, this] { return TextShowTextBox(ui(), handle(), title, fields_.data(), fields_.size(), RefuseRepeats); });
  }

  std::vector<TEXT_BOX_FIELD> fields_;
};

TEST_F(TextBoxTest, FiltersEveryCharacter) {
  const struct {
    TextFilter filter;
    uint8_t masked;
    TextView expected;
  } cases[] = {
      {TextFilter::kDigits, 1, u"1"},
      {TextFilter::kLetters, 0, u"aka"},
      {TextFilter::kLettersAndDigits, 0, u"a1ka"},
      {TextFilter::kValidate, 0, u"a!1ék-"},
      {TextFilter::kAny, 0, u"a!1éka"},
      {TextFilter::kAny, 2, u"a!1ka-"},
  };
  for (const auto& [filter, masked, expected] : cases) {
    std::vector<char16_t> text(7);
    OpenBox({{0xFFFF, 6, filter, masked, text.data()}});
    Press({u'a', u'!', u'1', {u'\t', EFI_LEFT_SHIFT_PRESSED}, u'é', u'k', u'a', u'-'});
    EXPECT_EQ(screen().Shows("[" + std::string(expected.size(), '*')), masked != 0);
    Press({u'\r'});
    EXPECT_EQ(result(), EFI_SUCCESS);
    EXPECT_EQ(Narrow(text.data()), Narrow(expected));
  }
}

TEST_F(TextBoxTest, MovesBetweenFieldsAndWritesBackOnlyAtTheEnd) {
  char16_t name[9] = u"root";
  char16_t pin[5] = u"";
  const std::vector<TEXT_BOX_FIELD> fields{{AddString(u"Name"), 8, TextFilter::kAny, 0, name},
                                           {AddString(u"PIN"), 4, TextFilter::kDigits, 1, pin}};
  OpenBox(fields);
  Press({u'\b', u'\r', u'4', u'2', SCAN_DOWN, u'\t'});
  EXPECT_EQ(Popup(),
            "┌────── Sign in ───────┐\n"
            "│   Name [roo     ]    │\n"
            "│    PIN [**  ]        │\n"
            "└──────────────────────┘\n");
  EXPECT_TRUE(screen().state().CursorVisible);
  EXPECT_EQ(screen().At(screen().state().CursorColumn - 1, screen().state().CursorRow).character, u'*');
  Press({SCAN_ESC});
  EXPECT_EQ(result(), EFI_ABORTED);
  EXPECT_EQ(Narrow(name) + "/" + Narrow(pin), "root/");
  EXPECT_TRUE(ScreenIsRestored());
  EXPECT_FALSE(screen().state().CursorVisible);

  OpenBox(fields);
  Press({SCAN_END, u'7', u'8', u'\b', SCAN_HOME, SCAN_UP, u's', u'\r', u'\r'});
  EXPECT_EQ(result(), EFI_SUCCESS);
  EXPECT_EQ(Narrow(name) + "/" + Narrow(pin), "roots/7");
}

TEST_F(TextBoxTest, RefusesWhatItCannotShowAndKeepsTheCallersPriority) {
  char16_t text[100] = u"";
  OpenBox({{0xFFFF, 4, TextFilter::kAny, 0, nullptr}});
  EXPECT_EQ(result(), EFI_INVALID_PARAMETER);
  OpenBox({{0xFFFF, 87, TextFilter::kAny, 0, text}});
  EXPECT_EQ(result(), EFI_UNSUPPORTED);
  // A console that reports a mode of a few columns leaves no room for even one.
  machine().Call([&] { ui().screen.Resize({12, 31}); });
  OpenBox({{0xFFFF, 4, TextFilter::kAny, 0, text}});
  EXPECT_EQ(result(), EFI_UNSUPPORTED);
  machine().Call([&] { ui().screen.Resize({100, 31}); });

  Open([&] {
    const RaisedPriority raised(TPL_CALLBACK);
    TEXT_BOX_FIELD field{0xFFFF, 86, TextFilter::kAny, 0, text};
    const EFI_STATUS status = TextShowTextBox(ui(), handle(), 0xFFFF, &field, 1, nullptr);
    EXPECT_EQ(RaisedPriority(TPL_NOTIFY).previous(), TPL_CALLBACK);
    return status;
  });
  Press({u'\r'});
  EXPECT_EQ(result(), EFI_SUCCESS);
}

TEST_F(TextBoxTest, EditPopupGoesBackToTheTextThatWasLastEntered) {
  std::string reports;
  Open([&]() -> EFI_STATUS {
    PopupEditControl edit(ui(), u"\x1b[1;37;44mHost", u"abc", 6, false);
    edit.on_done = [&](const Text* text) { reports += text ? Narrow(*text) + ";" : "cancel;"; };
    ActionObject input(ui());
    const OpenPopup open(ui().popups, edit);
    while (true) edit.HandleAction(input.WaitForKey());
  });
  Press({u'\b', SCAN_ESC, u'd', u'\r', SCAN_ESC});
  EXPECT_EQ(reports, "cancel;abcd;cancel;");
  EXPECT_EQ(Popup(), "┌─Host───┐\n│abcd    │\n└────────┘\n");
}

}  // namespace
}  // namespace vantrel::textui
