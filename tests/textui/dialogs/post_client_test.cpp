#include "tests/support/post_client.h"

#include "platform/firmware.h"
#include "platform/protocol.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "tests/support/board_test.h"

namespace vantrel {
namespace {

using testing::HasSubstr;

TEST_F(BoardTest, AnotherDriverCanUseEveryPostService) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  machine().Start([&] { RunPostClient(board()); });
  const std::initializer_list<sim::Key> keys = {SCAN_RIGHT, u'\r', SCAN_F1, u' ', SCAN_DOWN, u'\r',
                                                u's',       u'\t', u'a',    u'1', u'\r'};
  for (const sim::Key& key : keys) {
    // Long enough for the POST key timer, which must leave the keys to the dialogs.
    machine().RunFor(250);
    machine().Press(key);
  }
  machine().RunFor(100);
  for (const char* line : {"init progress bar: Success", "advance progress bar: Success", "attribute: 2",
                           "print: Success", "cursor: 7 14", "message box: Success 1", "extended box: Success 11",
                           "progress: Success", "menu: Success 3", "text box: Success guests 1", "info box: Success"}) {
    EXPECT_THAT(serial(), HasSubstr(std::string("client: ") + line + "\r\n"));
  }
  EXPECT_TRUE(machine().screen().Shows("goes away"));
  machine().RunFor(2000);
  EXPECT_FALSE(machine().screen().Shows("│"));
  EXPECT_TRUE(machine().screen().Shows("  Here."));
}

// The popup reads a key only when it is updated; the POST key timer, which fires in between, must leave it there.
TEST_F(BoardTest, AKeyPressedUnderAProgressPopupReachesIt) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  KEY_SPEC key{};
  machine().Start([&] {
    auto* post = LocateProtocol<POST_SERVICES_PROTOCOL>();
    void* popup = nullptr;
    if (!post || EFI_ERROR(post->PostShowProgressPopup(ProgressAction::kOpen, u"Memory test", u"Writing", u"Any key", 0,
                                                       &popup, nullptr))) {
      return;
    }
    IgnoreStatus(BootServices().Stall(1'500'000), "a stall only paces the popup");
    EXPECT_EQ(post->PostShowProgressPopup(ProgressAction::kUpdate, nullptr, nullptr, nullptr, 50, &popup, &key),
              EFI_SUCCESS);
    EXPECT_EQ(post->PostShowProgressPopup(ProgressAction::kClose, nullptr, nullptr, nullptr, 0, &popup, nullptr),
              EFI_SUCCESS);
  });
  machine().RunFor(100);
  machine().Press(u' ');
  machine().RunFor(3000);
  EXPECT_EQ(key.UnicodeChar, u' ');
}

}  // namespace
}  // namespace vantrel
