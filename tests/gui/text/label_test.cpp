/*
 * Checks how a label fits its view, when it repaints and what it keeps between draws, judging by
 * sizes, by the display's transfer counts and by pixels read back. LabelTest builds its own
 * simulated machine and runtime and calls the renderer itself, while LabelPaintTest takes both
 * from GuiTest and lets Settle do the drawing. Tests that count work draw once, reset the
 * counters, change the text and draw again, so that the first paint is left out. Tests of kept
 * state compare a label already drawn with a new one, or with a TextLayout that draws the same
 * text directly.
 */
#include "gui/text/label.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gui/runtime/runtime.h"
#include "gui/theme.h"
#include "tests/simulator/machine.h"
#include "tests/support/gui_test.h"

namespace vantrel::gui {
namespace {

class LabelTest : public testing::Test {
 protected:
  // Declared ahead of the runtime because members are built in this order: the initialiser of
  // runtime_ looks up the graphics output when the machine is already there. Members are destroyed
  // in reverse, so the machine also outlives the runtime.
  sim::Machine machine_;
  std::unique_ptr<CRuntime> runtime_ = *CRuntime::Create(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), {});
};

TEST_F(LabelTest, FitsItsViewAsTheFlagsSay) {
  const TextView text = u"one \033[0;31;40mtwo three";
  // Measured without the escape, which must take no room. The label's size is not set, so the
  // widths agree only while its default font size is 18.
  const int width = MeasureText(runtime_->fonts().Get(18), u"one two three");
  // A fitted height is 22 a line plus 4: one line gives 26, and three lines at the fixed width of
  // 50 give 70. A shadow adds 8 each way, so 26 becomes 34. Fitting both sides by SetAutoSize
  // keeps the text on one line, but the separate flags for width and height together keep the
  // width and let the text wrap.
  const struct {
    bool both, auto_width, auto_height, shadow;
    Size size;
  } cases[] = {
      {false, false, false, false, {50, 10}},       {true, false, false, false, {width, 22 + 4}},
      {true, false, false, true, {width + 8, 34}},  {false, true, false, false, {width, 10}},
      {false, true, true, false, {50, 3 * 22 + 4}},
  };
  for (const auto& [both, auto_width, auto_height, shadow, size] : cases) {
    auto& label = runtime_->content().Add<CLabel>();
    CView& view = label.view();
    // A side that no flag fits stays as set here, so 10 rows remain even though a line needs more.
    view.SetSize({50, 10});
    view.SetAutoSize(both);
    view.SetAutoWidth(auto_width);
    view.SetAutoHeight(auto_height);
    view.SetShadow(shadow);
    // The text comes last, when every flag is in place, so this one call has to bring the view to
    // its final size.
    label.SetText(text);
    EXPECT_EQ(view.GetSize(), size) << view.GetWidth() << " x " << view.GetHeight();
  }
}

TEST_F(LabelTest, OwnsItsTextAndRepaintsOnlyForANewOne) {
  auto& label = runtime_->content().Add<CLabel>();
  label.view().SetAutoSize(true);
  const auto blts_after = [&](const char* text) {
    // The widened string lasts only to the end of this statement, so the render below has to draw
    // from what the label itself holds.
    label.SetText(Widen(text));
    // Reset after the text is set and before the render, so the result counts the transfers of
    // that one render.
    machine_.display().ResetCounts();
    runtime_->renderer().Render(runtime_->root());
    return machine_.display().counts().blts;
  };
  // The first render paints more than the label, so its count is only required not to be zero.
  // After it, an equal text must cost nothing and a different one exactly one transfer.
  EXPECT_GT(blts_after("10"), 0);
  EXPECT_EQ(blts_after("10"), 0);
  EXPECT_EQ(blts_after("11"), 1);
}

class LabelPaintTest : public GuiTest {
 protected:
  // The page boxes and the pixel scans below spell out the same 320 by 240, so a change of size
  // has to be made in all of them.
  LabelPaintTest() : GuiTest({320, 240}) {}
};

// A help line changes at every move of the selection: only where either text is drawn is repainted, and nothing of the
// old one is left, however the lines move. Upright and without a shadow, that is the box around both texts' pixels and
// not a row more.
TEST_F(LabelPaintTest, ANewTextRepaintsAroundBothTextsAlone) {
  constexpr Rect kFrame{20, 20, 240, 160};
  const struct {
    TextAlign horizontal, vertical;
    bool multi_line, shadow;
    int rotation;
    const char16_t *before, *after;
  } cases[] = {
      {TextAlign::kStart, TextAlign::kStart, true, false, 0, u"Short", u"A longer help text that takes two lines"},
      {TextAlign::kCenter, TextAlign::kCenter, true, false, 0, u"One line, in the middle", u"Three\nlines\nhere"},
      {TextAlign::kEnd, TextAlign::kEnd, true, true, 0, u"Shadowed jq", u"\033[0;31;40mRed \033[0;37;40mgy"},
      {TextAlign::kStart, TextAlign::kCenter, false, false, 0, u"Cut to one line with an ellipsis at its end", u"Wj"},
      {TextAlign::kCenter, TextAlign::kCenter, true, true, 30, u"Turned", u"Turned, and longer"},
  };
  for (const auto& [horizontal, vertical, multi_line, shadow, rotation, before, after] : cases) {
    // The page covers the whole screen in one colour, so whatever pixel differs from that colour
    // was drawn by the label.
    CView& page = AddBox(content(), {0, 0, 320, 240}, theme::kGround);
    auto& label = page.Add<CLabel>();
    CView& view = label.view();
    view.SetFrame(kFrame);
    view.SetColour(kWhite);
    view.SetShadow(shadow);
    view.SetRotation(rotation);
    label.SetHorizontalAlignment(horizontal);
    label.SetVerticalAlignment(vertical);
    label.SetMultiLine(multi_line);
    // Finds the smallest rectangle around the label's pixels by adding each one to an empty box.
    // It scans the whole screen and not just the frame, so ink that strays outside the frame
    // counts too.
    const auto inked = [&] {
      Rect box;
      for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
          if (ColourAt({x, y}) != theme::kGround) box = box.Union({x, y, 1, 1});
        }
      }
      return box;
    };
    label.SetText(before);
    Settle();
    const Rect was = inked();
    // The first text is already on the screen, so the counter now measures the change alone.
    machine().display().ResetCounts();
    label.SetText(after);
    Settle();
    const size_t pixels = machine().display().counts().pixels;
    // Half of the frame is 240 * 160 / 2 = 19200 pixels. This looser limit is the only count asked
    // of the turned and shadowed cases.
    EXPECT_LT(pixels, kFrame.width * kFrame.height / 2) << Narrow(after);
    if (rotation == 0 && !shadow) {
      // Old ink of 40 x 14 in one corner of new ink of 200 x 36, for example, gives a joint box of
      // 200 x 36, so exactly 7200 pixels may be sent.
      const Rect both = was.Union(inked());
      EXPECT_EQ(pixels, static_cast<size_t>(both.width * both.height)) << Narrow(after);
    }
    // The count tells how much was sent, not whether it was right; remains of the old text would
    // show only in this comparison.
    EXPECT_TRUE(MatchesFullRepaint()) << Narrow(after);
    page.RemoveFromParent();
    Settle();
  }
}

// A label keeps its text laid out between draws: whatever it is changed in after one, it shows what a label made with
// the new looks from the start shows.
TEST_F(LabelPaintTest, AChangeAfterADrawShowsAsInANewLabel) {
  constexpr Rect kFrame{20, 20, 240, 160};
  // One change for each run of the loop below. They capture nothing, so the same entry can be
  // applied to a drawn label and to a new one; a failure names the entry by its index.
  const std::function<void(CLabel&)> changes[] = {
      [](CLabel& label) {
        label.view().SetSize({120, 160});
      },
      [](CLabel& label) {
        label.view().SetSize({90, 30});
      },
      [](CLabel& label) { label.SetHorizontalAlignment(TextAlign::kEnd); },
      [](CLabel& label) { label.SetVerticalAlignment(TextAlign::kStart); },
      [](CLabel& label) { label.SetFontSize(14); },
      [](CLabel& label) { label.SetMultiLine(false); },
      [](CLabel& label) { label.SetWordWrap(false); },
      [](CLabel& label) { label.SetTabStop(60); },
      [](CLabel& label) {
        label.SetInset({12, 8});
      },
      [](CLabel& label) { label.SetText(u"\033[0;31;40mAnother\ttext, in red"); },
  };
  // Both labels start from this one recipe. Centring, a shadow, a tab and a text of several lines
  // give each change something in the layout to disturb.
  const auto add = [&](CView& page) -> CLabel& {
    auto& label = page.Add<CLabel>();
    label.view().SetFrame(kFrame);
    label.view().SetColour(kWhite);
    label.view().SetShadow(true);
    label.SetHorizontalAlignment(TextAlign::kCenter);
    label.SetText(u"A help text\twith a tab, long enough to take more than one line");
    return label;
  };
  // Reads the original frame even when the change makes the view smaller, so ink left behind in
  // the area it gave up is compared as well.
  const auto screen = [&] {
    std::vector<Color> pixels;
    for (int y = kFrame.y; y < kFrame.Bottom(); ++y) {
      for (int x = kFrame.x; x < kFrame.Right(); ++x) pixels.push_back(ColourAt({x, y}));
    }
    return pixels;
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    CView& page = AddBox(content(), {0, 0, 320, 240}, theme::kGround);
    CLabel& drawn = add(page);
    // This draw makes the label lay its text out under the old looks. Without it, both labels
    // would be laid out for the first time after the change, and the test would compare like with
    // like.
    Settle();
    changes[i](drawn);
    Settle();
    const std::vector<Color> changed = screen();
    page.RemoveFromParent();
    CView& fresh_page = AddBox(content(), {0, 0, 320, 240}, theme::kGround);
    // Here the change is made before any draw, so the first layout already has the new looks.
    changes[i](add(fresh_page));
    Settle();
    EXPECT_TRUE(screen() == changed) << "change " << i;
    fresh_page.RemoveFromParent();
    Settle();
  }
}

// A label keeps the glyphs that it draws, and the font's cache may drop them: while they are looked up, as large ones
// fill it, or between two draws. The label draws what its layout draws glyph by glyph, each time.
TEST_F(LabelTest, DrawsItsKeptGlyphsAsItsLayoutDoes) {
  constexpr Size kSize{4096, 1100};
  auto& label = runtime_->content().Add<CLabel>();
  label.view().SetSize(kSize);
  label.view().SetColour(kWhite);
  label.SetFontSize(FontLibrary::kMaxSize);
  const CColoredText text(
      u"ABCDEFGHIJKLM NOPQRSTUVWXYZ abcdefghijklm nopqrstuvwxyz 0123456789 АБВГДЕЖЗИЙКЛМН ОПРСТУФХЦЧШЩ "
      u"абвгдежзийклмн опрстуфхцчшщ");
  label.SetText(text.Plain());
  // Each draw gets a new bitmap, so nothing of an earlier one can hide a glyph that was not drawn.
  const auto pixels = [&](const std::function<void(Canvas&)>& draw) {
    auto picture = *Bitmap::Create(kSize);
    Canvas canvas(picture);
    draw(canvas);
    return std::vector<Pixel>(picture.Samples().begin(), picture.Samples().end());
  };
  // Has to match how the label draws: it centres vertically unless told otherwise, and the
  // remaining settings are left at their defaults on both sides.
  const TextLayout layout{.font = label.GetFont(), .box = Rect::At({}, kSize), .vertical = TextAlign::kCenter};
  TextLines lines;
  layout.SetLines(text.Plain(), lines);
  ASSERT_GT(lines.size(), 2U);
  const std::vector<Pixel> expected = pixels([&](Canvas& canvas) { layout.DrawText(canvas, text, lines, kWhite); });
  // The first turn looks the glyphs up, and the later two draw after the loop below has asked for
  // twice kMaxGlyphs other characters of the same font library.
  for (int draw = 0; draw < 3; ++draw) {
    EXPECT_TRUE(pixels([&](Canvas& canvas) { label.Draw(canvas); }) == expected) << "draw " << draw;
    // Many small glyphs, to drop the large ones.
    const Font small = runtime_->fonts().Get(8);
    for (char32_t character = 0; character < 2 * GlyphCache::kMaxGlyphs; ++character)
      small.GetGlyph(0x4E00 + character);
  }
}

// The border of 3 goes off each side: a tip 306 wide leaves 300 for the label, and one 200 wide
// leaves 200 - 3 - 3 = 194. The second check shows that the label follows a width set later.
TEST_F(LabelTest, TheToolTipKeepsABorderAroundItsText) {
  CToolTip& tip = runtime_->tool_tip();
  tip.SetToolTipText(u"short");
  EXPECT_EQ(tip.view().GetSize(), (Size{306, 3 + 20 + 3}));
  tip.view().SetWidth(200);
  EXPECT_EQ(tip.label().view().GetFrame(), (Rect{3, 3, 194, 20}));
}

}  // namespace
}  // namespace vantrel::gui
