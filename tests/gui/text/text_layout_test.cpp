/*
 * Checks the steps from a source string to pixels: escapes are taken out and kept as colours, the
 * plain text is measured and broken into lines, the lines are aligned, and their glyphs are placed
 * and drawn. Glyphs can be placed in two ways, by SetLines while it breaks the text or later from
 * the finished lines, and two tests hold that both agree. Lines and glyph runs belong to the plain
 * text and the layout they were made with, so the same ones are passed on to each draw. The last
 * test alone starts the board, for its fonts, and compares with a stored picture.
 */
#include "gui/text/text_layout.h"

#include "embedded/fallback_font_file.h"
#include "gui/text/gui_fonts.h"
#include "tests/support/board_test.h"
#include "tests/support/reference_picture.h"

namespace vantrel::gui {
namespace {

using TextLayoutTest = BoardTest;

// The second of three parameters picks the colour, and the others may be empty, as in [;44;m. An
// escape with fewer parameters is hidden but changes nothing, so the c after [m keeps the colour
// set by 32. The unknown 99 gives black. An escape cut off before its m is dropped with its
// characters, while a backslash that starts no escape stays in the text.
TEST(CColoredText, EscapesPickColoursAndAreNotShown) {
  const struct {
    TextView source;
    TextView plain;
    Color last;
  } cases[] = {
      {u"a\033[0;31;40mRed", u"aRed", {0xFFFF0037}},
      {u"a\\x1b[;44;mb", u"ab", {0xFFFFFF10}},
      {u"a\033[31mb\033[1;32mc", u"abc", kWhite},
      {u"a\033[0;32;40mb\033[mc", u"abc", {0xFF178918}},
      {u"a\033[0;99;40mb", u"ab", kBlack},
      {u"a\033[0;31;40", u"a", kWhite},
      {u"a\\b\\x1b[0;31;40mc", u"a\\bc", {0xFFFF0037}},
  };
  for (const auto& [source, plain, last] : cases) {
    SCOPED_TRACE(Narrow(source));
    const CColoredText text(source);
    EXPECT_EQ(text.Plain(), plain);
    // Nothing comes before the first character, so it takes the colour passed in as the default.
    EXPECT_EQ(text.ColorAt(0, kWhite), kWhite);
    // Positions count in the plain text: the d of "aRed" is at 3, however many characters the
    // escape took in the source.
    EXPECT_EQ(text.ColorAt(plain.size() - 1, kWhite), last);
  }
}

// The machine is bare, so this is the built-in font.
TEST_F(TextLayoutTest, BreaksLines) {
  CGuiFonts fonts;
  const Font font = fonts.Get(18);
  // The room is given as a text whose measured width is used, so the cases don't depend on the
  // font's pixel widths.
  const struct {
    TextView text;
    TextView room;
    // What the line takes from the text, with the spaces and the one line break that end it: "ab
    // cd" in the room of "ab" takes 5, as the spaces need no room. Of two line breaks only the
    // first is taken, and spaces after a break are left to the next line. A word too long for the
    // room is cut, and with no room at all one character is still taken, so that a loop over the
    // lines moves on.
    size_t line;
    // Counts by width alone and doesn't stop at a line break, hence 5 for "a\nb c" where the line
    // takes 2. The character outside the 16-bit range counts as 2 units, and they are never split.
    size_t fit;
  } cases[] = {
      {u"ab cd", u"ab c", 3, 4},  {u"ab cd", u"", 1, 1},     {u"ab   cd", u"ab", 5, 2},
      {u"ab cd", u"ab cd", 5, 5}, {u"abcdef", u"abc", 3, 3}, {u"a\nb c", u"a b c", 2, 5},
      {u"ab\n\ncd", u"ab", 3, 2}, {u"𠮟a", u"", 2, 2},       {u"ab  \n  cd", u"ab", 5, 2},
  };
  for (const auto& [text, room, line, fit] : cases) {
    SCOPED_TRACE(Narrow(text));
    EXPECT_EQ(BreakLine(font, text, MeasureText(font, room)), line);
    EXPECT_EQ(FitCount(font, text, MeasureText(font, room)), fit);
  }
  EXPECT_GT(MeasureText(font, u"WWW"), MeasureText(font, u"iii"));
}

TEST_F(TextLayoutTest, AFontThatTheFirmwareVolumesLackIsReadFromAVolume) {
  // Shows that the glyph is missing before the disk is there; otherwise the check after it would
  // prove nothing.
  EXPECT_FALSE(CGuiFonts().HasGlyph(U'設'));
  machine().AddDisk(sim::Bus::kUsb).files().Put(u"fallback.ttf", FallbackFontFile());
  // Made after the disk was added, unlike the temporary above, so this one can find the file.
  CGuiFonts fonts;
  EXPECT_TRUE(fonts.HasGlyph(U'設'));
  EXPECT_TRUE(fonts.HasGlyph(U'W')) << "the built-in font stays for the letters";
}

TEST_F(TextLayoutTest, TabsLineColumnsUpAtTheirStops) {
  CGuiFonts fonts;
  const Font font = fonts.Get(18);
  // Wider than each of the texts tried before the tab, so the first tab in every line leads to
  // this stop and not to the second.
  constexpr int kStop = 160;
  // Whatever the width of what comes first, the text after a tab starts at the same pixel.
  for (const TextView first : {u"", u"..", u"WWWW", u"03/15/2026 10:42"}) {
    SCOPED_TRACE(Narrow(first));
    const Text line = Text(first) + u"\tK770";
    EXPECT_EQ(MeasureText(font, line, kStop), kStop + MeasureText(font, u"K770"));
    // The second tab starts after K770, between 160 and 320, and so leads to 320.
    EXPECT_EQ(MeasureText(font, line + u"\tx", kStop), 2 * kStop + MeasureText(font, u"x"));
  }
  // Past a stop, a tab goes to the next one; without stops it is a space.
  EXPECT_EQ(MeasureText(font, Text(12, u'W') + u"\t", kStop), 2 * kStop);
  // No stop is passed here, which makes the tab as wide as a space.
  EXPECT_EQ(MeasureText(font, u"a\tb"), MeasureText(font, u"a b"));
  // The tab leads to 160, where b starts with one pixel of room left. A character that only starts
  // inside the room is counted, so a, the tab and b make 3, and c is left out.
  EXPECT_EQ(FitCount(font, u"a\tbc", kStop + 1, kStop), 3U);
}

// Lines move to their alignment only when all of them fit; a text too tall for its box keeps its start at the top of
// the box and is cut at its bottom.
TEST_F(TextLayoutTest, AlignsLinesThatFitAndKeepsTheStartOfATextTooTall) {
  CGuiFonts fonts;
  const Font font = fonts.Get(18);
  const int line = TextLayout{.font = font}.LineHeight();
  struct Case {
    int height;
    TextAlign align;
    size_t lines;
    int first_top;
  };
  // The box starts at 10. With 20 rows to spare, the centre moves the lines by 10 to 20, and the
  // end by 20 to 30. With room for just two lines the third is dropped, but with half a line more
  // it is kept and cut at the bottom. In both cases the first line stays at 10 whatever the
  // alignment.
  const Case cases[] = {
      {3 * line + 20, TextAlign::kStart, 3, 10}, {3 * line + 20, TextAlign::kCenter, 3, 20},
      {3 * line + 20, TextAlign::kEnd, 3, 30},   {2 * line, TextAlign::kCenter, 2, 10},
      {2 * line, TextAlign::kEnd, 2, 10},        {2 * line + line / 2, TextAlign::kEnd, 3, 10},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.height);
    const TextLayout layout{.font = font, .box = {0, 10, 200, test.height}, .vertical = test.align};
    TextLines lines;
    layout.SetLines(u"one\ntwo\nthree", lines);
    ASSERT_EQ(lines.size(), test.lines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].top, test.first_top + static_cast<int>(i) * line);
  }
}

// The glyphs that breaking a text places lie where drawing it line by line places them, in any alignment.
TEST_F(TextLayoutTest, GlyphsPlacedWhileBreakingLieWhereDrawingPlacesThem) {
  CGuiFonts fonts;
  const Font font = fonts.Get(18);
  // Each text strains one part of the breaking: runs of spaces, empty lines and spaces before a
  // break, tabs, a word wider than the box, and characters of two units each.
  const TextView texts[] = {u"Save changes and exit   setup now", u"one\ntwo  \n\nthree four", u"a\tb\tc d e f",
                            u"Plattenverschlüsselungspasswort ab", u"𠮟a 𠮟b 𠮟c 𠮟d 𠮟e"};
  // The box 40 high is too low for the longer texts, so lines that are left out must be left out
  // of the glyphs as well.
  const TextLayout layouts[] = {
      {.font = font, .box = {5, 5, 90, 200}},
      {font, {5, 5, 90, 200}, true, true, TextAlign::kCenter, TextAlign::kCenter},
      {font, {5, 5, 90, 40}, true, true, TextAlign::kEnd, TextAlign::kEnd},
      {font, {5, 5, 90, 200}, false, true, TextAlign::kCenter, TextAlign::kEnd},
      {font, {5, 5, 90, 200}, true, false, TextAlign::kStart, TextAlign::kStart},
      {.font = font, .box = {5, 5, 90, 200}, .tab_stop = 24},
  };
  for (const TextLayout& layout : layouts) {
    for (const TextView text : texts) {
      SCOPED_TRACE(testing::Message() << Narrow(text) << " in " << layout.box.height << ", wrapped " << layout.word_wrap
                                      << ", " << static_cast<int>(layout.horizontal));
      TextLines lines;
      GlyphRun run;
      // Places the glyphs while it breaks the text.
      layout.SetLines(text, lines, run);
      TextLines drawn_lines;
      GlyphRun drawn;
      // Finds the lines alone; the run named drawn is still empty after this.
      layout.SetLines(text, drawn_lines);
      // Has to come before the runs are compared, because this call fills the empty one from its
      // lines.
      ASSERT_EQ(layout.GlyphBounds(text, lines, run), layout.GlyphBounds(text, drawn_lines, drawn));
      ASSERT_EQ(lines.size(), drawn_lines.size());
      // Stops the test on a difference, as the loops below index both sides by the size of one.
      ASSERT_EQ(run.glyphs.size(), drawn.glyphs.size());
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].start, drawn_lines[i].start);
        EXPECT_EQ(lines[i].length, drawn_lines[i].length);
      }
      for (size_t i = 0; i < run.glyphs.size(); ++i) {
        EXPECT_EQ(run.glyphs[i].mask, drawn.glyphs[i].mask) << i;
        EXPECT_EQ(run.glyphs[i].corner, drawn.glyphs[i].corner) << i;
        EXPECT_EQ(run.glyphs[i].index, drawn.glyphs[i].index) << i;
      }
    }
  }
}

// A text drawn through its kept glyphs, under clips that hold its lines whole, cut through them or miss them, changes
// the pixels inside the clip as it does without one and leaves the others alone, as glyphs placed at a line's first
// draw and those placed while breaking the text.
TEST_F(TextLayoutTest, KeptGlyphsAreCutToTheClipUnlessTheirLineShowsWhole) {
  CGuiFonts fonts;
  const CColoredText text(u"Save \033[0;31;40mand exit\033[0;36;40m setup now, or stay");
  // The text's box spans 6 to 126 across and 5 to 75 down. The first two clips hold all of it, the
  // next four cut it by rows, by columns or both, the one 4 wide ends before it begins, and the
  // empty one must let nothing through.
  const Rect clips[] = {{0, 0, 200, 80},  {4, 4, 192, 72},   {0, 0, 200, 20}, {30, 0, 25, 80},
                        {0, 12, 200, 30}, {60, 30, 140, 50}, {0, 0, 4, 80},   {}};
  for (const bool wrapped : {false, true}) {
    const TextLayout layout{fonts.Get(18), {6, 5, 120, 70}, wrapped, true};
    TextLines lines;
    GlyphRun run;
    // Wrapped, the run is filled here. Otherwise it stays empty until the first draw, so each turn
    // covers one of the two ways of placing glyphs.
    if (wrapped) {
      layout.SetLines(text.Plain(), lines, run);
    } else {
      layout.SetLines(text.Plain(), lines);
    }
    const auto copy = [](const Bitmap& from) {
      auto to = Bitmap::Create(from.GetSize());
      std::ranges::copy(from.Samples(), to->Samples().begin());
      return to;
    };
    auto ground = Bitmap::Create({200, 80});
    for (int y = 0; y < ground->Height(); ++y) {
      // No two pixels of the ground are equal: x * 5 reaches 995 and stays above the low byte, and
      // y * 3 reaches 237 and stays within it. A pixel that is changed or moved by mistake
      // therefore can't pass for another.
      for (int x = 0; x < ground->Width(); ++x) ground->Run({x, y}, 1)[0] = 0xFF000000 | ((x * 5) << 8) | (y * 3);
    }
    auto whole = copy(*ground);
    Canvas unclipped(*whole);
    // Gives the expected picture and, when the text is not wrapped, also fills the run, which each
    // clipped draw below then uses again.
    layout.DrawText(unclipped, text, lines, run, kWhite);
    for (const Rect& clip : clips) {
      SCOPED_TRACE(testing::Message() << "wrapped " << wrapped << ", clip " << clip.x << "," << clip.y << " "
                                      << clip.width << "x" << clip.height);
      auto drawn = copy(*ground);
      Canvas canvas(*drawn);
      canvas.ClipRect(clip);
      layout.DrawText(canvas, text, lines, run, kWhite);
      for (int y = 0; y < drawn->Height(); ++y) {
        for (int x = 0; x < drawn->Width(); ++x) {
          // Outside the clip the ground must be untouched, and inside it the pixel must be the one
          // drawn without a clip, so blended edges may not change either.
          const Bitmap& expected = clip.Contains(Point{x, y}) ? *whole : *ground;
          ASSERT_EQ(drawn->Run({x, y}, 1)[0], expected.Run({x, y}, 1)[0]) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(TextLayoutTest, WrapsScriptsInTheirColoursWithTheBoardsFonts) {
  // Has to come before the fonts are made: the bare machine has no glyph for characters such as 設.
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  CGuiFonts fonts;
  const CColoredText text(
      u"Save \033[0;31;40mСохранить и выйти \\x1b[0;33;40m設定を保存して終了します𠮟\n"
      u"\033[0;36;40mPlattenverschlüsselungspasswort\tgy");
  // TakeCodePoint shortens the view that it reads from, which is what ends this loop.
  for (TextView rest = text.Plain(); !rest.empty();) {
    const char32_t character = TakeCodePoint(rest);
    // The line break and the tab are below the space and need no glyph. The plus sign prints the
    // character's number in place of the character.
    EXPECT_TRUE(character < U' ' || fonts.HasGlyph(character)) << +character;
  }

  auto picture = Bitmap::Create({720, 170});
  Canvas canvas(*picture);
  // Four boxes 170 wide stand 10 apart, from x = 5 to 715, so the layouts share a picture of 720
  // without touching each other.
  const TextLayout layouts[] = {
      {.font = fonts.Get(18), .box = {5, 5, 170, 160}},
      {fonts.Get(18, kSemiboldFont), {185, 5, 170, 160}, true, true, TextAlign::kCenter, TextAlign::kCenter},
      {fonts.Get(14), {365, 5, 170, 160}, true, false, TextAlign::kEnd, TextAlign::kEnd},
      {fonts.Get(18), {545, 5, 170, 160}, false, true, TextAlign::kCenter, TextAlign::kCenter},
  };
  for (const TextLayout& layout : layouts) {
    canvas.FillRect(layout.box, {0xFF18202A});
    TextLines lines;
    layout.SetLines(text.Plain(), lines);
    layout.DrawText(canvas, text, lines, kWhite);
  }
  ExpectMatchesReference(*picture, "text_layout");
}

}  // namespace
}  // namespace vantrel::gui
