#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/format.h"
#include "tests/support/board_test.h"
#include "textui/screen/color_sequence.h"

namespace vantrel::textui {
namespace {

using testing::ElementsAre;
using Flow = MessageArea::Flow;

class ScreenTest : public BoardTest {
 protected:
  ScreenTest() {
    EXPECT_EQ(StartBoard(), EFI_SUCCESS);
    ui().screen.ClearScreen();
    ui().post_screen.InitTextScreen();
  }

  TextUi& ui() { return driver().text_ui; }
  sim::TextScreen& console() { return machine().screen(); }
  void Show(Point cell, TextView text, uint8_t attribute = kPlainAttribute) {
    ui().painter.DrawStringAt(cell, text, attribute);
    ui().screen.MarkAllDirty();
    ui().screen.FlushScreenBuffer();
  }
};

TEST(ColorSequence, FieldsAndLength) {
  const struct {
    TextView text;
    size_t length;
    AnsiColors colors;
  } cases[] = {
      {u"\x1B[;44;mx", 7, {.foreground = 44}},
      {u"\x1B[1;34;42m", 10, {1, 34, 42}},
      {u"\x1B[41m", 5, {.background = 41}},
      {u"\x1B[m", 3, {}},
      {u"\x1B[123456789m", 0, {}},
      {u"\x1B[1;", 0, {}},
  };
  for (const auto& [text, length, expected] : cases) {
    AnsiColors colors;
    EXPECT_EQ(ParseAnsiColorSequence(text, colors), length);
    EXPECT_EQ(colors, expected);
  }
}

TEST_F(ScreenTest, WrappingBreaksAtSpacesCarriesColorsAndAlwaysEnds) {
  TextLayout& layout = ui().layout;
  EXPECT_THAT(layout.WordWrapString(u"aaa bbb\r\n\nabcdefgh", 5), ElementsAre(u"aaa", u"bbb", u"", u"abcde", u"fgh"));
  EXPECT_THAT(layout.WordWrapString(u"a\x1B[;31;mbc de", 3), ElementsAre(u"a\x1B[;31;mbc", u"\x1B[;31;mde"));
  EXPECT_EQ(layout.WordWrapString(Text(200, u'x'), 0).size(), 200U);
}

TEST_F(ScreenTest, SequencesColorTextAndTakeNoRoom) {
  Show({0, 0}, u"a\x1B[1;34;42mb");
  EXPECT_EQ(console().Row(0), "ab");
  EXPECT_EQ(console().At(1, 0).attribute, TextAttribute(EFI_LIGHTBLUE, EFI_GREEN));
}

TEST_F(ScreenTest, TheSameTextShowsAgainAfterAClear) {
  Show({70, 30}, u"again");
  ui().screen.ClearScreen();
  Show({70, 30}, u"again");
  EXPECT_EQ(console().At(70, 30).character, u'a');
}

TEST_F(ScreenTest, AFlushSetsBlackTooAndNeverScrolls) {
  ui().painter.FillScreenRect({0, 0, 4, 1}, 0);
  Show({97, 30}, u"xyz and beyond");
  EXPECT_EQ(console().At(0, 0).attribute, 0);
  EXPECT_EQ(console().Row(30), std::string(97, ' ') + "xy");
}

TEST_F(ScreenTest, AFlushLeavesOutLongUnchangedStretches) {
  Show({50, 2}, u"x");
  EXPECT_EQ(console().state().CursorColumn, 51);
  // Behind the buffer's back, so that it would be lost if the row's head were written.
  EXPECT_EQ(SystemTable().ConOut->SetCursorPosition(SystemTable().ConOut, 0, 2), EFI_SUCCESS);
  EXPECT_EQ(SystemTable().ConOut->OutputString(SystemTable().ConOut, u"!"), EFI_SUCCESS);
  Show({50, 2}, u"y");
  EXPECT_EQ(console().Row(2), "!" + std::string(49, ' ') + "y");
}

TEST_F(ScreenTest, MessagesContinueReturnAndWrap) {
  ui().messages.SetPostMessageTop(0);
  ui().messages.PrintPostMessage(u"ab", Flow::kContinue);
  ui().messages.PrintPostMessage(u"cd", Flow::kContinue);
  EXPECT_EQ(ui().messages.cursor(), (Point{4, 0}));
  ui().messages.PrintPostMessage(u"\rX\r\n" + Text(82, u'-'), Flow::kWholeLine);
  EXPECT_EQ(console().Text(), "Xbcd\n" + std::string(80, '-') + "\n--\n");
}

TEST_F(ScreenTest, EarlyMessagesMoveBelowTheHeaderAndStayInOrder) {
  for (int line = 0; line < 23; ++line) ui().messages.PrintPostMessage(Format(u"%d", line), Flow::kWholeLine);
  EXPECT_EQ(console().Text(), "");
  ui().messages.SetPostMessageTop(4);
  ui().messages.PrintPostMessage(u"23\n24\n25", Flow::kWholeLine);

  std::string expected(4, '\n');
  for (int line = 5; line <= 25; ++line) expected += std::to_string(line) + '\n';
  EXPECT_EQ(console().Text(), expected);
}

}  // namespace
}  // namespace vantrel::textui
