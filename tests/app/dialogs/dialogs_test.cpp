#include "app/dialogs/text_input_dialog.h"
#include "board/drive_security.h"
#include "boot/passwords/password_record.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// Runs an action from inside the loop, as another driver's callback would.
struct Errand {
  explicit Errand(Session& session)
      : timer(session.runtime().root(), [this] {
          timer.Stop();
          action();
        }) {}

  Action action;
  gui::CTimer timer;
};

class DialogsTest : public SetupTest {
 protected:
  void SetUp() override { EnterSetup(); }

  void InLoop(const Action& action) {
    machine().Call([&] {
      auto& errand = session().Get<Errand>();
      errand.action = action;
      errand.timer.Start(1);
    });
    Settle(300);
  }
  static POST_SERVICES_PROTOCOL& Post() { return *LocateProtocol<POST_SERVICES_PROTOCOL>(); }
  bool HasDialog() { return session().navigator().current() != session().navigator().main_page(); }

  void OpenSecurity() {
    if (session().navigator().current()->mode() == SetupMode::kEasy) Press(SCAN_F7);
    Click("Main");
    FocusRow("Security");
    Press(u'\r');
  }
  // Enter goes from field to field, and then presses Ok.
  void EnterPasswords(TextView lines) {
    Click("Administrator Password");
    Type(lines);
  }
  bool HasAdminPassword() {
    return machine().Call([&] { return boot::GetInstalledPasswords(driver().engine).admin; });
  }
};

TEST_F(DialogsTest, MessageBoxesGiveTheirButton) {
  const struct {
    uint8_t type;
    std::vector<std::string> texts;
    std::vector<sim::Key> keys;
    uint8_t answer;
  } cases[] = {
      {kBoxOk, {"T", "M", "Ok"}, {SCAN_F10, u'\r'}, 0},
      {kBoxOk, {"T", "M", "Ok"}, {SCAN_ESC}, 1},
      {kBoxYesNo, {"T", "M", "Yes", "No"}, {SCAN_RIGHT, u'\r'}, 1},
      {kBoxYesNo, {"T", "M", "Yes", "No"}, {u'\t', u'\t', u'\r'}, 0},
      {kBoxNoButtons, {"T", "M", "Ok", "Cancel"}, {u'\t', u'\r'}, 1},
  };
  for (const auto& test : cases) {
    uint8_t answer = 9;
    InLoop([&] {
      IgnoreStatus(Post().PostShowMessageBox(u"T", u"M", test.type, &answer),
                   "the test looks at the answer that the box gives");
    });
    EXPECT_EQ(Texts(), test.texts);
    for (const sim::Key key : test.keys) Press(key);
    EXPECT_EQ(answer, test.answer);
    ASSERT_FALSE(HasDialog());
  }
}

TEST_F(DialogsTest, AMenuGivesTheCallersIndex) {
  LIST_ITEM items[] = {{.StringId = 1},
                       {.StringId = strings::kEnabled},
                       {.StringId = strings::kNo, .Kind = ListItemKind::kDisabled},
                       {.StringId = strings::kYes, .Kind = ListItemKind::kExitKey},
                       {.StringId = strings::kEnabled}};
  uint16_t chosen = 99;
  EFI_STATUS status = EFI_NOT_READY;
  const auto show = [&](uint16_t count) {
    InLoop([&, count] { status = Post().PostShowMenu(nullptr, strings::kHdd, 0xFFFF, items, count, &chosen); });
  };
  show(5);
  EXPECT_THAT(Texts(), ElementsAre("HDD", "Enabled", "No", "Enabled", "Ok", "Cancel"));
  EXPECT_EQ(items[0].Kind, ListItemKind::kHidden);
  Press(SCAN_DOWN);
  Press(u'\r');
  EXPECT_TRUE(HasDialog());
  Press(SCAN_DOWN);
  Click("Ok");
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(chosen, 4);

  show(5);
  Press(SCAN_ESC);
  EXPECT_EQ(status, EFI_ABORTED);
  show(0);
  EXPECT_THAT(Texts(), Contains("No Valid File Available in the Selected File System"));
  Press(u'\r');
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

TEST_F(DialogsTest, ProgressStopsShortOfAHundredAndCannotBeDismissed) {
  const auto show = [&](ProgressAction action, size_t percent) {
    InLoop([=] {
      void* handle = nullptr;
      IgnoreStatus(
          Post().PostShowProgressPopup(action, u"Downloading", u"Please wait.", nullptr, percent, &handle, nullptr),
          "the test looks at what is shown, and some of its actions are refused");
    });
  };
  show(ProgressAction{7}, 0);
  EXPECT_FALSE(HasDialog());
  show(ProgressAction::kOpen, 0);
  Press(SCAN_ESC);
  for (const auto& [percent, figure] :
       {std::pair{98, "98%"}, {100, "99%"}, {150, "99%."}, {100, "99%.."}, {100, "99%..."}, {100, "99%"}}) {
    show(ProgressAction::kUpdate, percent);
    EXPECT_THAT(Texts(), Contains(std::string("Progress: ") + figure));
  }
  show(ProgressAction::kClose, 0);
  EXPECT_FALSE(HasDialog());
}

TEST_F(DialogsTest, TextInputKeepsToItsBufferAndCancelChangesNothing) {
  // Exactly as long as the size passed, so that the sanitizers see a character written past it.
  char16_t text[4] = u"ab";
  const Action ask = [&] {
    IgnoreStatus(ShowTextInputDialog(session(), nullptr, 0, 0, text, std::size(text)),
                 "the test is about the buffer, not about the answer");
  };
  InLoop(ask);
  Type(u"x");
  Click("Cancel");
  EXPECT_EQ(Narrow(text), "ab");
  InLoop(ask);
  EXPECT_THAT(Texts(), Contains("Edit Box"));
  Type(u"cdef\r");
  EXPECT_EQ(Narrow(text), "abc");

  // Unterminated, it is read no further than its size either.
  char16_t full[2] = {u'x', u'y'};
  InLoop([&] {
    IgnoreStatus(ShowTextInputDialog(session(), nullptr, 0, 0, full, std::size(full)),
                 "the test is about the buffer, not about the answer");
  });
  Type(u"\r");
  EXPECT_EQ(Narrow(full), "x");
  EXPECT_EQ(ShowTextInputDialog(session(), nullptr, 0, 0, text, 0), EFI_INVALID_PARAMETER);
}

TEST_F(DialogsTest, TextInputShowsTheCallersStringsThroughItsOwn) {
  char16_t text[5] = u"ab";
  EFI_HII_HANDLE handle = driver().engine.strings.own_handle();
  InLoop([&] {
    IgnoreStatus(ShowTextInputDialog(session(), handle, strings::kCancel, strings::kYes, text, 4),
                 "the test is about the buffer, not about the answer");
  });
  EXPECT_THAT(Texts(), IsSupersetOf({"Cancel", "Yes"}));
  EXPECT_EQ(session().String(strings::kEditBoxTitle), u"Cancel");
  EXPECT_EQ(session().String(strings::kEditBoxPrompt), u"Yes");
  Type(u"\r");
}

TEST_F(DialogsTest, APasswordIsSetCheckedAndCleared) {
  OpenSecurity();
  for (const TextView refused : {u"boss\rbass\r\r", u"ab\rab\r\r"}) {
    EnterPasswords(refused);
    EXPECT_THAT(Texts(), Contains("Invalid Password"));
    Click("Cancel");
    EXPECT_FALSE(HasDialog() || HasAdminPassword());
  }
  EnterPasswords(u"boss\rBOSS\r\r");
  ASSERT_TRUE(HasAdminPassword());
  Press(SCAN_F10);
  EXPECT_THAT(Texts(), Contains("Administrator Password [changed]"));
  EXPECT_THAT(Texts(), Not(Contains(testing::HasSubstr("oss"))));
  Press(SCAN_ESC);

  EnterPasswords(u"\r\r\r\r");
  EXPECT_THAT(Texts(), Contains("Invalid Password"));
  Type(u"\rbass\r\r\r\r");
  EXPECT_THAT(Texts(), Contains("Invalid Current Password. Retry?"));
  Type(u"\r");
  EXPECT_THAT(Texts(), Not(Contains("****")));
  Type(u"Boss\r\r\r\r");
  EXPECT_THAT(Texts(), Contains("Clear Old Password. Continue?"));
  Click("Cancel");
  EXPECT_TRUE(HasAdminPassword());
  Type(u"boss\r\r\r\r\r");
  EXPECT_FALSE(HasDialog() || HasAdminPassword());
}

TEST_F(DialogsTest, ListingTheDrivesChoosesNoneAndAPasswordGoesToTheChosenOne) {
  for (int i = 0; i < 2; ++i) machine().AddDisk(sim::Bus::kSata);
  EnterSetup();
  machine().variables().ClearLog();
  OpenSecurity();
  EXPECT_THAT(machine().variables().WrittenNames(), Not(Contains(u"IDESecDev")));
  // The simulator's drives have no model, and so their rows no text.
  FocusRow("User Password");
  Press(SCAN_DOWN, 2);
  Press(u'\r');
  EXPECT_THAT(machine().variables().WrittenNames(), Contains(u"IDESecDev"));
  Click("Set User Password");
  Type(u"owner\rowner\r\r");
  const auto& drives = board().Find<board::DriveSecurity>()->drives();
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_FALSE(drives[0].Status() & HDD_SECURITY_PROTOCOL::kEnabled);
  EXPECT_TRUE(drives[1].Status() & HDD_SECURITY_PROTOCOL::kEnabled);
}

}  // namespace
}  // namespace vantrel::app
