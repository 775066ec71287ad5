#include "platform/graphics/font.h"

#include <gtest/gtest.h>

#include "embedded/fallback_font_file.h"
#include "embedded/regular_font_file.h"
#include "embedded/semibold_font_file.h"
#include "tests/support/reference_picture.h"

namespace vantrel {
namespace {

ByteVector Shape(const Font& font, char32_t character) { return ToVector(font.GetGlyph(character).mask.Samples()); }

class FontTest : public testing::Test {
 protected:
  FontLibrary library_;
  TypefaceId regular_ = *library_.Add(RegularFontFile());
  TypefaceId semibold_ = *library_.Add(SemiboldFontFile());
};

TEST_F(FontTest, DrawsEveryScript) {
  ASSERT_TRUE(library_.Add(FallbackFontFile()));
  Bitmap bitmap = *Bitmap::Create({400, 170});
  Canvas canvas(bitmap);
  canvas.Clear({0xFF203040});
  int y = 4;
  const auto line = [&](const Font& font, std::u16string_view text) {
    y += font.Metrics().ascent;
    EXPECT_EQ(font.Draw(canvas, {8, y}, text, kWhite), font.Measure(text));
    y += font.Metrics().descent;
  };
  line({library_, semibold_, 22}, u"Save Changes & Exit");
  line({library_, regular_, 12}, u"Fan Power Duty: 45% at 60°C — Größe, périphérique, ¿señal?");
  line({library_, regular_, 16}, u"Сохранить настройки и выйти");
  line({library_, regular_, 18}, u"設定を保存して終了します。𠮟 한국어 ↑↓ \u0E01");

  const Font font(library_, regular_, 18);
  font.Draw(canvas, {10, 142}, u"Shadow", kBlack, 2);
  font.Draw(canvas, {8, 140}, u"Shadow", kWhite);
  canvas.Rotate(-20, {120, 158});
  font.Draw(canvas, {120, 158}, u"Turned 100", {0xFFF2B700});
  ExpectMatchesReference(bitmap, "font_scripts");
}

TEST_F(FontTest, MissingCharactersComeFromTheOtherTypefaces) {
  const Font font(library_, regular_, 18);
  const ByteVector box = Shape(font, U'語');
  EXPECT_FALSE(library_.HasGlyph(U'語'));
  EXPECT_FALSE(box.empty());

  const Font fallback(library_, *library_.Add(FallbackFontFile()), 18);
  EXPECT_TRUE(library_.HasGlyph(U'語'));
  EXPECT_NE(Shape(font, U'語'), box);
  EXPECT_EQ(Shape(fallback, U'A'), Shape(font, U'A'));
  EXPECT_NE(Shape({library_, semibold_, 18}, U'A'), Shape(font, U'A'));
  EXPECT_EQ(font.Measure(u"𠮟"), 18);
  EXPECT_EQ(font.Measure(std::u16string{0xD842, u'A', 0xD842}), font.Measure(u"\u0E01A\u0E01"));
}

TEST_F(FontTest, ATypefaceAddedForLaterIsReadAtItsFirstNeedAndDrawsAsIfAddedWhole) {
  int loads = 0;
  const TypefaceId later = library_.AddLater([&]() -> Result<Bytes> {
    ++loads;
    return FallbackFontFile();
  });
  const Font font(library_, regular_, 18);
  EXPECT_GT(font.Measure(u"Save Changes & Exit"), 0);
  EXPECT_TRUE(library_.HasGlyph(U'A'));
  EXPECT_EQ(loads, 0) << "the typefaces before it have those";

  FontLibrary whole;
  for (const Bytes file : {RegularFontFile(), SemiboldFontFile(), FallbackFontFile()}) ASSERT_TRUE(whole.Add(file));
  EXPECT_EQ(Shape(font, U'語'), Shape({whole, regular_, 18}, U'語'));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Shape({library_, later, 18}, U'A'), Shape({whole, later, 18}, U'A'));
  EXPECT_EQ(loads, 1);

  // A file that cannot be had leaves its place empty, and is not asked for again.
  FontLibrary missing;
  const TypefaceId first = *missing.Add(RegularFontFile());
  const TypefaceId none = missing.AddLater([&]() -> Result<Bytes> {
    ++loads;
    return EFI_NOT_FOUND;
  });
  EXPECT_FALSE(missing.HasGlyph(U'語'));
  EXPECT_EQ(Shape({missing, first, 18}, U'語'), Shape({whole, first, 18}, U'\uFFFF'));
  EXPECT_EQ(missing.Find(none), nullptr);
  EXPECT_EQ(loads, 2);
}

TEST_F(FontTest, AFullCacheStartsAfresh) {
  const Font font(library_, regular_, 14);
  const ByteVector before = Shape(font, U'g');
  for (char32_t character = 0; character < 3 * GlyphCache::kMaxGlyphs; ++character) font.GetGlyph(character);
  EXPECT_EQ(Shape(font, U'g'), before);

  GlyphCache cache;
  for (char32_t character = 0; character < 2; ++character) {
    cache.Insert({character, 0, 1}, {*Mask::Create({1024, GlyphCache::kMaxMaskBytes / 1024})});
  }
  EXPECT_EQ(cache.Find({0, 0, 1}), nullptr);
  EXPECT_NE(cache.Find({1, 0, 1}), nullptr);
}

TEST_F(FontTest, DescribesATypefaceAndRefusesWhatIsNone) {
  const Typeface& typeface = *library_.Find(regular_);
  EXPECT_EQ(typeface.FamilyName(), "Open Sans");
  EXPECT_FALSE(typeface.IsBold() || typeface.IsItalic() || typeface.IsFixedPitch());
  for (const Bytes file : {Bytes{}, RegularFontFile().first(200), RegularFontFile().subspan(1)}) {
    EXPECT_EQ(library_.Add(file).status(), EFI_UNSUPPORTED);
  }
  FontLibrary empty;
  EXPECT_EQ(Font(empty, TypefaceId::kFirst, 18).Measure(u"text"), 0);
}

TEST(PenTest, CorrectsByAPixelWhereHintingHasMovedNeighbours) {
  Pen pen;
  EXPECT_EQ(pen.Advance({.advance = 10 * kFixedOne, .right_delta = 33}), 0);
  EXPECT_EQ(pen.Advance({.advance = 10 * kFixedOne, .right_delta = -16}), 9);
  EXPECT_EQ(pen.Advance({.advance = 10 * kFixedOne, .left_delta = 16}), 20);
}

}  // namespace
}  // namespace vantrel
