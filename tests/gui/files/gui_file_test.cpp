#include "gui/files/gui_file.h"

#include <gtest/gtest.h>

#include "platform/protocol.h"
#include "platform/uefi/loaded_image.h"
#include "tests/simulator/machine.h"

namespace vantrel::gui {
namespace {

using Origin = CGuiFile::Origin;

std::string ContentOf(const std::string& path) {
  auto file = CGuiFile::Open(path);
  if (!file) return "none";
  std::string content(file->Size(), '?');
  file->Read(MutableBytesAt(content.data(), content.size()));
  return content;
}

TEST(CGuiFile, SearchesItsOwnVolumeThenTheNamedOneThenTheRest) {
  sim::Machine machine;
  for (int number = 0; number < 12; ++number) {
    sim::Disk& disk = machine.AddDisk(sim::Bus::kUsb);
    disk.files().Put(u"all.txt", std::to_string(number));
    if (number == 2) HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->DeviceHandle = disk.partition_handle();
    if (number >= 10) disk.files().Put(u"fonts/late.txt", std::to_string(number));
  }
  const std::pair<std::string, std::string> cases[] = {
      {"file://all.txt", "2"},           {"FILE://fonts\\late.txt", "10"}, {"file://Fs11:\\all.txt", "11"},
      {"file://fs12:\\all.txt", "none"}, {"file://fs1:\\", "none"},        {"all.txt", "none"},
      {"droidsans.ttf", "none"},         {"file://DroidSans.ttf", "none"}, {"file://" + std::string(5000, 'a'), "none"},
  };
  for (const auto& [path, content] : cases) EXPECT_EQ(ContentOf(path), content) << path;
}

TEST(CGuiFile, ReadsAllOrNothingAndStaysWithinTheFile) {
  sim::Machine machine;
  const Bytes font = CGuiFile::Open(kBuiltInFontName)->BuiltInBytes();
  machine.AddDisk(sim::Bus::kUsb).files().Put(u"copy.ttf", font);
  for (const char* path : {"DroidSans.ttf", "file://copy.ttf"}) {
    SCOPED_TRACE(path);
    auto file = CGuiFile::Open(path);
    ByteVector ten(10);
    EXPECT_EQ(file->Seek(50, Origin::kStart), EFI_SUCCESS);
    EXPECT_EQ(file->Seek(100, Origin::kCurrent), EFI_SUCCESS);
    EXPECT_TRUE(EFI_ERROR(file->Seek(UINT32_MAX - 100, Origin::kCurrent)));
    EXPECT_EQ(file->Read(ten), 10);
    EXPECT_EQ(ten, ToVector(font.subspan(150, 10)));

    EXPECT_EQ(file->Seek(font.size() - 5, Origin::kStart), EFI_SUCCESS);
    EXPECT_EQ(file->Read(ten), 0);
    EXPECT_EQ(file->Read(MutableBytes(ten).first(5)), 5);
  }
}

TEST(CGuiFile, AShortReadIsAFailure) {
  sim::Machine machine;
  sim::FileTree& files = machine.AddDisk(sim::Bus::kUsb).files();
  files.Put(u"a", "0123456789");
  auto file = CGuiFile::Open("file://a");
  files.root().Child(u"a")->data.resize(4);
  ByteVector ten(10);
  EXPECT_EQ(file->Read(ten), 0);
  EXPECT_EQ(file->Read(MutableBytes(ten).first(4)), 4);
  EXPECT_EQ(file->Seek(1, Origin::kEnd), EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace vantrel::gui
