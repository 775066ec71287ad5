#include "update/image/image_walk.h"

#include <gtest/gtest.h>

#include "platform/board_settings.h"
#include "platform/protocol.h"
#include "platform/uefi/decompress.h"
#include "tests/simulator/machine.h"
#include "update/image/platform_decoders.h"

namespace vantrel::update {
namespace {

using Data = std::string;

constexpr EFI_GUID kWanted = MakeGuid("11111111-2222-3333-4444-555555555555");
constexpr EFI_GUID kOther = MakeGuid("99999999-2222-3333-4444-555555555555");

Data Number(uint64_t value, size_t size) { return {reinterpret_cast<const char*>(&value), size}; }
Data Name(const EFI_GUID& guid) { return {reinterpret_cast<const char*>(&guid), sizeof(guid)}; }
Data Padded(const Data& data, size_t unit) { return data + Data(AlignUp(data.size(), unit) - data.size(), '\xFF'); }

Data Section(char type, const Data& data) { return Padded(Number(4 + data.size(), 3) + type + data, 4); }
Data LongSection(char type, const Data& data) {
  return Padded(Number(0xFFFFFF, 3) + type + Number(8 + data.size(), 4) + data, 4);
}
Data Packed(char method, const Data& data) { return Section(1, Number(data.size(), 4) + method + data); }
Data Guided(const EFI_GUID& format, const Data& data, uint16_t offset = 24) {
  return Section(2, Name(format) + Number(offset, 4) + data);
}
Data File(const EFI_GUID& name, char type, const Data& data) {
  return Padded(Name(name) + Number(0, 2) + type + '\0' + Number(24 + data.size(), 3) + '\xF8' + data, 8);
}
Data LargeFile(const EFI_GUID& name, const Data& data) {
  return Padded(Name(name) + Number(0x01070000, 7) + '\xF8' + Number(32 + data.size(), 8) + data, 8);
}
Data Volume(const Data& files, uint16_t extension = 0) {
  const size_t size = AlignUp(72 + files.size(), 4096);
  return Padded(Data(32, 0) + Number(size, 8) + "_FVH" + Number(0, 4) + Number(72, 4) + Number(extension, 4) +
                    Data(16, 0) + files,
                4096);
}
Data Driver(const Data& sections) { return Volume(File(kWanted, 7, sections)); }
Data Nested(Data volume, int times) {
  while (times-- > 0) volume = Volume(File(kOther, 0x0B, Packed(1, Section(0x17, volume))));
  return volume;
}
Data Zeroed(Data data, size_t offset, size_t size) { return data.replace(offset, size, size, '\0'); }

struct CopyingDecoders : SectionDecoders {
  Result<Buffer> Decompress(Bytes data, size_t limit) override { return Buffer::CopyOf(data); }
  Result<Buffer> Extract(const EFI_GUID& format, Bytes section, size_t limit) override {
    if (format != kOther) return EFI_NOT_FOUND;
    return Buffer::CopyOf(section.subspan(24));
  }
};

Data Walk(const Data& image, size_t budget = kMostDecodedBytes) {
  CopyingDecoders decoders;
  const auto found = FindImageSection(ElementBytes(image), kWanted, kPe32Section, decoders, budget);
  return found ? Data(found->begin(), found->end()) : "none";
}

TEST(ImageWalk, FindsTheProgramHoweverItIsStored) {
  const Data program = Section(0x10, "MZ");
  const std::pair<const char*, Data> images[] = {
      {"later volume", Volume(File(kOther, 7, Section(0x10, "no"))) + Data(4096, 0) + Driver(program)},
      {"nested", Nested(Driver(program), 3)},
      {"long sections", Driver(LongSection(0x19, "x") + LongSection(0x10, "MZ"))},
      {"large files", Volume(LargeFile(kOther, "x") + LargeFile(kWanted, program))},
      {"extended volume header", Volume(Name(kOther) + Number(20, 8) + File(kWanted, 7, program), 72)},
      {"after failed sections", Driver(Guided(kWanted, "x") + Packed(2, "junk") + Guided(kOther, Packed(0, program)))}};
  for (const auto& [name, image] : images) EXPECT_EQ(Walk(image), "MZ") << name;
}

TEST(ImageWalk, RefusesWhatIsMalformedOrExcessive) {
  const Data program = Section(0x10, "MZ");
  const Data second = Volume(File(kOther, 7, "") + File(kWanted, 7, program));
  const std::pair<const char*, Data> images[] = {{"raw file", Volume(File(kWanted, 1, program))},
                                                 {"misaligned volume", Data(8, 0) + Driver(program)},
                                                 {"truncated volume", Driver(program).substr(0, 200)},
                                                 {"empty volume", Zeroed(second, 32, 8)},
                                                 {"empty file", Zeroed(second, 72 + 20, 3)},
                                                 {"empty section", Driver(Number(0x19000000, 4) + program)},
                                                 {"section beyond its file", Driver(Number(0x10000100, 4) + "MZ")},
                                                 {"data beyond its section", Driver(Guided(kOther, program, 0x4000))},
                                                 {"too deep", Nested(Driver(program), 20)}};
  for (const auto& [name, image] : images) EXPECT_EQ(Walk(image), "none") << name;
  EXPECT_EQ(Walk(Nested(Driver(program), 3), 16 * kKiB), "none");
}

TEST(ImageWalk, AnImageCannotChooseWhichProtocolIsCalled) {
  const sim::Machine machine;
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL table{[](auto*, const void*, void**, size_t*, uint32_t*)
                                                   EFIAPI -> EFI_STATUS { return EFI_CRC_ERROR; }};
  InstalledProtocol listed;
  InstalledProtocol unlisted;
  EXPECT_EQ(listed.Install(nullptr, settings::kSectionFormats[0], &table), EFI_SUCCESS);
  EXPECT_EQ(unlisted.Install(nullptr, kOther, &table), EFI_SUCCESS);
  EXPECT_EQ(PlatformDecoders().Extract(settings::kSectionFormats[0], {}, kKiB).status(), EFI_CRC_ERROR);
  EXPECT_EQ(PlatformDecoders().Extract(kOther, {}, kKiB).status(), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace vantrel::update
