/*
 * Runs the two decoders, DecodeLogo and DecodeImage, over generated pictures and expects either
 * the right pixels or EFI_UNSUPPORTED. Accepted files are compared byte by byte with a stored
 * .bgra copy of the same name. Further tests cut files short and overwrite bytes inside JPEG
 * segments, and the last one pins results of the colour conversion.
 */
#include "platform/graphics/image_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/graphics/jpeg_transform.h"
#include "tests/support/host_file.h"

namespace vantrel {
namespace {

ByteVector Picture(const std::string& name) { return ReadHostFile("generated/test_pictures/" + name); }

// Two bytes differ by 255 at the most, so the 256 for unequal sizes exceeds any tolerance a caller
// can sensibly allow.
int LargestDifference(const Bitmap& bitmap, const ByteVector& expected) {
  const Bytes actual = ElementBytes(bitmap.Samples());
  if (actual.size() != expected.size()) return 256;
  int largest = 0;
  for (size_t i = 0; i < actual.size(); ++i) largest = std::max(largest, std::abs(actual[i] - expected[i]));
  return largest;
}

struct Sample {
  const char* name;
  bool as_logo;
  bool in_setup;
};

// A false flag is not a skip: that decoder must then refuse the file, so 422.jpg has to be refused
// by both.
constexpr Sample kSamples[] = {
    {"420.jpg", true, true},
    {"444.jpg", true, true},
    {"comment.jpg", true, true},
    {"restarts.jpg", true, false},
    {"exif.jpg", true, false},
    {"422.jpg", false, false},
    {"progressive.jpg", false, false},
    {"grey.jpg", false, false},
    {"rgb.jpg", false, false},
    {"rgb_names.jpg", false, false},
    {"rgb_marker.jpg", false, false},
    {"1.bmp", true, true},
    {"4.bmp", true, true},
    {"8.bmp", true, true},
    {"24.bmp", true, true},
    {"32.bmp", true, true},
    {"top_down.bmp", true, true},
    {"core.bmp", true, true},
    {"555.bmp", false, true},
    {"565.bmp", false, true},
    {"rle8.bmp", false, true},
    {"rle4.bmp", false, true},
    {"translucent.png", false, true},
};

TEST(ImageDecoders, AgreeWithIndependentOnesOrRefuse) {
  for (const Sample& sample : kSamples) {
    const std::string name = sample.name;
    SCOPED_TRACE(name);
    // An ASSERT inside a lambda leaves just the lambda. A wrong status therefore keeps the bitmap
    // from being read, while the other decoder and the remaining samples still run.
    const auto check = [&](const Result<Bitmap>& bitmap, bool accepted) {
      ASSERT_EQ(bitmap.status(), accepted ? EFI_SUCCESS : EFI_UNSUPPORTED);
      if (!accepted) return;
      // Our red is 2 % stronger than the standard's. We also clamp only once, after the conversion.
      EXPECT_LE(LargestDifference(*bitmap, Picture(name + ".bgra")), name.ends_with(".jpg") ? 6 : 0);
      EXPECT_EQ(bitmap->IsOpaque(), !name.ends_with(".png"));
    };
    check(DecodeLogo(Picture(name)), sample.as_logo);
    check(DecodeImage(Picture(name)), sample.in_setup);
  }
}

TEST(ImageDecoders, RefuseEveryTruncation) {
  for (const char* name : {"420.jpg", "4.bmp", "24.bmp", "565.bmp", "rle8.bmp"}) {
    const ByteVector file = Picture(name);
    // Starts with the empty file and stops one byte short of the whole. Of a file of 100 bytes,
    // DecodeLogo must refuse up to 97; what it makes of 98 and 99 is left open.
    for (size_t size = 0; size < file.size(); ++size) {
      const ByteVector cut = ToVector(Bytes(file).first(size));
      EXPECT_EQ(DecodeImage(cut).status(), EFI_UNSUPPORTED) << name << " cut to " << size;
      // A logo may lack its end marker.
      if (size + 2 < file.size()) EXPECT_EQ(DecodeLogo(cut).status(), EFI_UNSUPPORTED) << name << " cut to " << size;
    }
  }
}

TEST(ImageDecoders, RefuseDamagedJpegSegments) {
  // Offsets 0 and 1 are the marker itself, 2 and 3 the segment's length, and its content follows.
  // Writing 0xFE at offset 1 turns the segment into a comment, which hides it without moving
  // anything.
  struct Damage {
    const char* what;
    uint8_t marker;
    size_t offset;  // From the marker.
    ByteVector bytes;
  };
  const Damage damages[] = {
      {"no width", 0xC0, 7, {0, 0}},
      {"a length below its own", 0xC4, 2, {0, 1}},
      {"three codes of one bit", 0xC4, 5, {3, 0, 3}},
      {"a code table that only an earlier picture defined", 0xC4, 1, {0xFE}},
      {"a missing quantisation table", 0xDB, 1, {0xFE}},
      {"no scan", 0xDA, 1, {0xFE}},
      {"a run of zeros beyond the block", 0xDA, 14, {0x3F, 0xCF, 0xF9, 0xFF, 0x00, 0x3F, 0xE7}},
  };
  for (const Damage& damage : damages) {
    ByteVector file = Picture("420.jpg");
    // Proves that the damage alone causes the refusal. It also decodes a picture with complete
    // code tables just before the damaged one, so tables left over from it would be noticed.
    ASSERT_TRUE(DecodeLogo(file));
    const ByteVector marker{0xFF, damage.marker};
    // The first place where the marker's two bytes occur is taken, so the picture must contain
    // them. The bytes are overwritten in place and the file keeps its length.
    std::ranges::copy(damage.bytes,
                      std::search(file.begin(), file.end(), marker.begin(), marker.end()) + damage.offset);
    EXPECT_EQ(DecodeLogo(file).status(), EFI_UNSUPPORTED) << damage.what;
  }
}

TEST(ImageDecoders, KeepTheirColourConstants) {
  EXPECT_EQ(YCbCrToRgb(128, 0, 0), 0xFF808080);
  // Full brightness with strong red: red clamps to 255, blue stays at 255, and green falls by
  // about 0.714 * 127 = 91 to 164, which is 0xA4.
  EXPECT_EQ(YCbCrToRgb(255, 0, 127), 0xFFFFA4FF);
  EXPECT_EQ(YCbCrToRgb(0, 0, -128), 0xFF005B00);
  // Red is 142 here, where the standard's factor of 1.402 would give 140. Green would be negative
  // and clamps to 0.
  EXPECT_EQ(YCbCrToRgb(0, 100, 100), 0xFF8E00B0);
}

}  // namespace
}  // namespace vantrel
