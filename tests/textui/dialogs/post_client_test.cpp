#include "tests/support/post_client.h"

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

}  // namespace
}  // namespace vantrel
