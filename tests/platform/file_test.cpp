#include "platform/file.h"

#include <gtest/gtest.h>

#include "tests/simulator/machine.h"

namespace vantrel {
namespace {

TEST(File, CreateReplacesALongerFileButNeverADirectory) {
  sim::Machine machine;
  sim::Disk& disk = machine.AddDisk(sim::Bus::kUsb);
  disk.files().Put(u"log.txt", "a long earlier text");
  disk.files().MakeDirectory(u"empty");
  auto root = File::OpenVolume(disk.partition_handle());
  ASSERT_TRUE(root);

  const ByteVector content = {1, 2, 3};
  EXPECT_EQ(root->Create(u"log.txt")->Write(content), EFI_SUCCESS);
  EXPECT_EQ(root->Create(u"empty").status(), EFI_ACCESS_DENIED);
  EXPECT_EQ(ToVector(*root->Open(u"log.txt")->ReadAll()), content);
  EXPECT_EQ(root->Open(u"log.txt")->ReadAll(2).status(), EFI_OUT_OF_RESOURCES);
  ByteVector too_much(4);
  EXPECT_EQ(root->Open(u"log.txt")->Read(too_much), EFI_END_OF_FILE);

  std::vector<Text> names;
  while (const auto entry = root->ReadEntry()) names.push_back(entry->name);
  EXPECT_EQ(names, disk.files().List());
  EXPECT_EQ(root->GetVolumeInfo()->label, disk.files().label);
  EXPECT_EQ(disk.OpenFiles(), 1);
}

}  // namespace
}  // namespace vantrel
