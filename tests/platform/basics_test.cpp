#include <gtest/gtest.h>

#include "platform/buffer.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/uefi/runtime_services.h"

namespace vantrel {
namespace {

TEST(ByteReader, AReadPastTheEndFailsForGood) {
  const ByteVector bytes = {1, 2, 3, 4, 5};
  ByteReader in(bytes);
  EXPECT_EQ(in.BigU16(), 0x0102);
  EXPECT_EQ(in.U32(), 0u);
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0);
  EXPECT_FALSE(in.Ok());
  EXPECT_TRUE(ByteReader(bytes, 1).Take(UINT64_MAX).empty());
}

TEST(ByteReader, OnlyFixedFieldsMayLackTheirTerminator) {
  const ByteVector bytes = {'a', 0, 'b', 0};
  EXPECT_EQ(ByteReader(bytes).FixedText(2), u"ab");
  // The field ends the text at its terminator, and a character whose one byte is zero is not one.
  const ByteVector field = {0, 'a', 'b', 0, 0, 0, 'c', 0};
  EXPECT_EQ(ByteReader(field).FixedText(4), u"\u6100b");
  ByteReader short_field(field);
  EXPECT_EQ(short_field.FixedText(5), u"");
  EXPECT_FALSE(short_field.Ok());
  ByteReader in(bytes);
  EXPECT_EQ(in.TerminatedText(), u"");
  EXPECT_FALSE(in.Ok());
}

TEST(Buffer, GrowsWithZerosUpToItsLimit) {
  auto buffer = Buffer::CopyOf(ByteVector{1, 2, 3});
  ASSERT_EQ(buffer->Resize(1), EFI_SUCCESS);
  ASSERT_EQ(buffer->Resize(3), EFI_SUCCESS);
  EXPECT_EQ(buffer->Resize(9, 8), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(ToVector(*buffer), (ByteVector{1, 0, 0}));
  EXPECT_EQ(Buffer::AllocateUncleared(9, 8).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_TRUE(Buffer::CopyOf({})->empty());
}

TEST(Format, Conversions) {
  EXPECT_EQ(FormatAscii("%s %a %c 100%%", u"wide", "narrow", u'c'), "wide narrow c 100%");
  EXPECT_EQ(FormatAscii("%04d|%-4d|%4x|%02X|%ld", -7, 7, 0xAB, int8_t{-1}, UINT64_MAX),
            "-007|7   |  ab|FF|18446744073709551615");
  EXPECT_EQ(FormatAscii("%g", EFI_GLOBAL_VARIABLE), "8BE4DF61-93CA-11D2-AA0D-00E098032B8C");
  EXPECT_EQ(FormatAscii("%r, %r", EFI_NOT_FOUND, EFI_STATUS{0x88000001}), "Not Found, 88000001");
}

TEST(Format, AHostilePatternOnlyPrintsItself) {
  EXPECT_EQ(FormatAscii("%s %n port %d %d %", 3), "%s %n port 3 %d %");
  EXPECT_LE(FormatAscii("%99999999999999999999d", 3).size(), 256u);
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(ParseUnsigned(u"fF", 16), 255u);
  for (const TextView bad : {u"", u"1a", u"-1", u"18446744073709551616"}) EXPECT_FALSE(ParseUnsigned(bad));
}

TEST(DevicePath, RefusesMalformedPaths) {
  const ByteVector cases[] = {
      {},
      {1, 1, 6, 0, 0, 0},                 // no end node
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},     // a length that makes no progress
      {1, 1, 0xFF, 0, 0x7F, 0xFF, 4, 0},  // a node beyond the end
  };
  for (const auto& bytes : cases) EXPECT_FALSE(DevicePath::Parse(bytes));
}

TEST(DevicePath, SplitsAndJoinsAtANode) {
  const DevicePath disk = DevicePath().Append(DeviceNodeKind::kPci, ByteVector{2, 31});
  const DevicePath path = DevicePath(disk).AppendFile(u"\\a.efi");
  const auto file = path.Find(DeviceNodeKind::kFilePath);
  ASSERT_TRUE(file);
  EXPECT_EQ(path.Before(file->offset), disk);
  EXPECT_EQ(DevicePath(disk).Append(path.From(file->offset)), *DevicePath::FromFirmware(path.get()));
  EXPECT_TRUE(path.StartsWith(disk));
  EXPECT_FALSE(disk.StartsWith(path));
}

}  // namespace
}  // namespace vantrel
