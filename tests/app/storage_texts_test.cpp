#include "app/board/storage_texts.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/text.h"

namespace vantrel::app {
namespace {

// The words of an IDENTIFY block that a drive's text is made of.
struct Identify {
  std::string_view model;
  uint16_t kind = 0;
  uint32_t sectors = 0;
  bool long_addresses = false;
  uint64_t long_sectors = 0;
  uint32_t words_per_sector = 0;

  std::array<uint8_t, 512> Block() const {
    std::array<uint8_t, 512> block{};
    const auto word = [&block](size_t index, uint16_t value) {
      block[2 * index] = static_cast<uint8_t>(value);
      block[2 * index + 1] = static_cast<uint8_t>(value >> 8);
    };
    word(0, kind);
    // Two characters to a word, the first in the high byte; the rest is blank.
    for (size_t i = 0; i < 40; i += 2) {
      const auto at = [this](size_t index) { return static_cast<uint8_t>(index < model.size() ? model[index] : ' '); };
      word(27 + i / 2, static_cast<uint16_t>(at(i) << 8 | at(i + 1)));
    }
    word(60, static_cast<uint16_t>(sectors));
    word(61, static_cast<uint16_t>(sectors >> 16));
    word(83, long_addresses ? 0x0400 : 0);
    for (size_t i = 0; i < 4; ++i) word(100 + i, static_cast<uint16_t>(long_sectors >> (16 * i)));
    if (words_per_sector != 0) {
      word(106, 0x5000);
      word(117, static_cast<uint16_t>(words_per_sector));
      word(118, static_cast<uint16_t>(words_per_sector >> 16));
    }
    return block;
  }
};

TEST(StorageTexts, DrivesShowTheirModelAndSize) {
  const struct {
    Identify identify;
    std::u16string_view text;
  } cases[] = {
      {{.model = "Aster SSD 500", .long_addresses = true, .long_sectors = 976773168}, u"Aster SSD 500 (500.1GB)"},
      {{.model = "Birch HDD 2000", .long_addresses = true, .long_sectors = 3907029168}, u"Birch HDD 2000 (2000.3GB)"},
      // Logical sectors of 4 KiB, and a drive too old to count past 28 bits.
      {{.model = "Cedar 4K", .long_addresses = true, .long_sectors = 244190646, .words_per_sector = 2048},
       u"Cedar 4K (1000.2GB)"},
      {{.model = "Old 8G", .sectors = 16514064}, u"Old 8G (8.4GB)"},
      // The long count means nothing unless the drive says that it has one.
      {{.model = "Old 8G", .sectors = 16514064, .long_sectors = 976773168}, u"Old 8G (8.4GB)"},
      {{.model = "Disc Writer", .kind = 0x8580}, u"Disc Writer ATAPI"},
  };
  for (const auto& [identify, text] : cases) {
    const auto block = identify.Block();
    EXPECT_EQ(DescribeDrive(block), text) << identify.model;
  }
  // A short block reads as zeros past its end.
  EXPECT_EQ(DescribeDrive(Bytes()), u" (0.0GB)");
}

}  // namespace
}  // namespace vantrel::app
