#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adapter_samples.h"
#include "platform/adapters/crc32.h"
#include "platform/adapters/digest.h"
#include "platform/adapters/hash_table.h"
#include "platform/adapters/inflate.h"
#include "platform/adapters/lzma_decoder.h"
#include "platform/adapters/png_decoder.h"
#include "platform/adapters/signature.h"

namespace vantrel {
namespace {

using namespace samples;
using std::ranges::equal;

std::vector<uint8_t> Patched(Bytes original, size_t offset, std::initializer_list<uint8_t> patch) {
  std::vector<uint8_t> copy(original.begin(), original.end());
  std::ranges::copy(patch, &copy[offset]);
  return copy;
}

Bytes FirstHalf(Bytes data) { return data.first(data.size() / 2); }

TEST(Inflate, FillsAnExactOrALargerBuffer) {
  for (const size_t spare : {0, 100}) {
    std::vector<uint8_t> output(sizeof(kText) + spare);
    const auto size = Inflate(kTextDeflated, output);
    ASSERT_TRUE(size);
    EXPECT_TRUE(equal(Bytes(output).first(*size), kText));
  }
}

TEST(Inflate, TellsAShortBufferFromDamage) {
  std::vector<uint8_t> output(sizeof(kText) - 1);
  EXPECT_EQ(Inflate(kTextDeflated, output).status(), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(Inflate(kTextDeflated, {}).status(), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(Inflate(FirstHalf(kTextDeflated), output).status(), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(Inflate(Patched(kTextDeflated, 0, {0x07}), output).status(), EFI_VOLUME_CORRUPTED);  // No such block type.
  EXPECT_EQ(Inflate({}, output).status(), EFI_VOLUME_CORRUPTED);
}

TEST(Lzma, DecodesWhateverTheDictionarySizeAndTheHighHalfOfTheSize) {
  for (const auto& input : {Patched(kTextLzma, 0, {}), Patched(kTextLzma, 1, {0xFF, 0xFF, 0xFF, 0xFF}),
                            Patched(kTextLzma, 9, {1, 2, 3, 4})}) {
    const auto output = DecompressLzma(input, sizeof(kText));
    ASSERT_TRUE(output);
    EXPECT_TRUE(equal(*output, kText));
  }
}

TEST(Lzma, RefusesBadInput) {
  constexpr size_t kLimit = 1 << 20;
  EXPECT_EQ(DecompressLzma(kTextLzma, sizeof(kText) - 1).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(DecompressLzma(Bytes(kTextLzma).first(13), kLimit).status(), EFI_INVALID_PARAMETER);
  EXPECT_EQ(DecompressLzma(FirstHalf(kTextLzma), kLimit).status(), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(DecompressLzma(Patched(kTextLzma, 0, {0xFF}), kLimit).status(), EFI_VOLUME_CORRUPTED);
  // A stream that ends before the stated size must not pass off the rest of the buffer as data.
  EXPECT_EQ(DecompressLzma(Patched(kTextLzma, 7, {0x08}), kLimit).status(), EFI_VOLUME_CORRUPTED);
}

TEST(Png, EveryColourTypeMatchesAnotherDecoder) {
  const std::pair<Bytes, Bytes> cases[] = {{kPalettePng, kPalettePixels},
                                           {kMonoPng, kMonoPixels},
                                           {kGreyAlphaPng, kGreyAlphaPixels},
                                           {kDeepColourPng, kDeepColourPixels},
                                           {kColourAlphaPng, kColourAlphaPixels}};
  for (const auto& [file, pixels] : cases) {
    EXPECT_TRUE(LooksLikePng(file));
    const auto image = DecodePng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kPngWidth);
    EXPECT_EQ(image->height, kPngHeight);
    EXPECT_THAT(Bytes(image->pixels), testing::ElementsAreArray(pixels));

    // Red first is the same pixels with red and blue changing places.
    ByteVector red_first(pixels.begin(), pixels.end());
    for (size_t at = 0; at + 2 < red_first.size(); at += 4) std::swap(red_first[at], red_first[at + 2]);
    const auto turned = DecodePng(file, kMaxPngPixels, PngOrder::kRgba);
    ASSERT_TRUE(turned);
    EXPECT_THAT(Bytes(turned->pixels), testing::ElementsAreArray(red_first));
  }
}

TEST(Png, RefusesAFileWhosePixelsWereDamaged) {
  // The last byte of the pixels' chunk is the end of the stream's own checksum, which is not worked out: the chunk's
  // CRC is what finds the damage.
  const Bytes file = kColourAlphaPng;
  constexpr uint8_t kPixelsChunk[] = {'I', 'D', 'A', 'T'};
  const auto type = std::search(file.begin(), file.end(), std::begin(kPixelsChunk), std::end(kPixelsChunk));
  ASSERT_NE(type, file.end());
  const auto at = static_cast<size_t>(type - file.begin());
  const size_t length =
      size_t{file[at - 4]} << 24 | size_t{file[at - 3]} << 16 | size_t{file[at - 2]} << 8 | file[at - 1];
  const size_t last = at + 4 + length - 1;
  EXPECT_EQ(DecodePng(Patched(file, last, {static_cast<uint8_t>(file[last] ^ 1)})).status(), EFI_VOLUME_CORRUPTED);
}

TEST(Png, RefusesCutAndOversizedFiles) {
  constexpr size_t kAfterPixels = 24;  // The checksums and the end chunk.
  for (size_t size = 0; size < sizeof(kPalettePng) - kAfterPixels; ++size) {
    EXPECT_EQ(DecodePng(Bytes(kPalettePng).first(size)).status(), EFI_VOLUME_CORRUPTED) << size;
  }
  EXPECT_EQ(DecodePng(kHugePng).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(DecodePng(kMonoPng, kPngWidth * kPngHeight - 1).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(LooksLikePng(kText));
  EXPECT_FALSE(LooksLikePng(Bytes(kMonoPng).first(3)));
}

TEST(Digests, MatchAnotherImplementation) {
  EXPECT_EQ(Crc32(kText), std::bit_cast<uint32_t>(kTextCrc32));
  EXPECT_TRUE(equal(Md5(kText), kTextMd5));
  EXPECT_TRUE(equal(Sha256(kText), kTextSha256));

  uint8_t key[sizeof(kKeyAfter100Iterations)] = {};
  EXPECT_EQ(Pbkdf2HmacSha256(kPassword, kSalt, 100, key), EFI_SUCCESS);
  EXPECT_TRUE(equal(key, kKeyAfter100Iterations));
  EXPECT_EQ(Pbkdf2HmacSha256({}, {}, 1, key), EFI_SUCCESS);
  EXPECT_EQ(Pbkdf2HmacSha256(kPassword, kSalt, 0, key), EFI_INVALID_PARAMETER);
}

TEST(Signature, HoldsOnlyForItsKeyAndMessage) {
  const std::pair<Bytes, Bytes> cases[] = {{kRsaKey, kRsaSignature}, {kEcdsaKey, kEcdsaSignature}};
  for (const auto& [key, signature] : cases) {
    EXPECT_EQ(VerifySignature(key, kText, signature), EFI_SUCCESS);
    EXPECT_EQ(VerifySignature(key, Bytes(kText).subspan(1), signature), EFI_SECURITY_VIOLATION);
    EXPECT_EQ(VerifySignature(key, kText, FirstHalf(signature)), EFI_SECURITY_VIOLATION);
    EXPECT_EQ(VerifySignature(key, kText, {}), EFI_SECURITY_VIOLATION);
    EXPECT_EQ(VerifySignature(FirstHalf(key), kText, signature), EFI_INVALID_PARAMETER);
  }
  EXPECT_EQ(VerifySignature(kEcdsaKey, kText, kRsaSignature), EFI_SECURITY_VIOLATION);
}

TEST(HashTable, KeepsValuesInPlaceWhileItGrows) {
  HashTable<uint32_t, std::string> table;
  const std::string* first = &table.Put(0, "0");
  for (uint32_t key = 1; key < 2000; ++key) table.Put(key, std::to_string(key));
  EXPECT_EQ(table.Find(0), first);
  EXPECT_EQ(*table.Find(1999), "1999");

  table.Put(7, "seven");
  EXPECT_EQ(*table.Find(7), "seven");
  EXPECT_TRUE(table.Erase(0));
  EXPECT_FALSE(table.Erase(0));
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.size(), 1999U);
}

TEST(HashTable, CopiesAStringKeyAndComparesAllOfIt) {
  HashTable<std::u16string_view, int> table;
  table.Put(std::u16string(u"file://a-rather-long-name.png"), 1);
  table.Put({}, 2);
  EXPECT_EQ(*table.Find(u"file://a-rather-long-name.png"), 1);
  EXPECT_EQ(table.Find(u"file://a-rather-long-name.bmp"), nullptr);
  EXPECT_EQ(*table.Find(u""), 2);
}

}  // namespace
}  // namespace vantrel
