/*
 * Tests the simulator's own devices through the firmware interfaces that simulated programs use:
 * files on a stick, images on a disk, a firmware volume in memory, the text screen and the
 * display. The fixture gives each test a fresh Machine and short ways to open a file, write to it
 * and start an image. The expected values depend on the order of the calls, as space, faults and
 * pictures carry over from one to the next.
 */
#include <gmock/gmock.h>

#include "platform/byte_reader.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "tests/simulator/machine.h"

namespace vantrel::sim {
namespace {

using ::testing::ElementsAre;

constexpr EFI_GUID kFileName = MakeGuid("7A3C9E14-52B8-4D67-A1F0-6E8B2C5D9034");
constexpr uint64_t kCreate = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE | EFI_FILE_MODE_CREATE;

class DevicesTest : public testing::Test {
 protected:
  // Opens the volume anew for each call and closes the root again before returning, so the file
  // must stay usable without its root.
  static EFI_STATUS Open(TextView path, uint64_t mode, EFI_FILE_PROTOCOL** file) {
    auto* volume = LocateProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
    EFI_FILE_PROTOCOL* root = nullptr;
    RETURN_IF_ERROR(volume->OpenVolume(volume, &root));
    const EFI_STATUS status = root->Open(root, file, Text(path).c_str(), mode, 0);
    IgnoreStatus(root->Close(root), "the open's status is the one that counts");
    return status;
  }

  // Fills the data with sevens, so the finished file can be compared with one run of them. The
  // size is a copy because Write takes its address and may change it.
  static EFI_STATUS Write(EFI_FILE_PROTOCOL* file, size_t size) {
    const ByteVector data(size, 7);
    return file->Write(file, &size, data.data());
  }

  // Returns the load's error if there is one, and otherwise what the image itself ended with.
  EFI_STATUS Run(const DevicePath& path) {
    EFI_HANDLE image = nullptr;
    RETURN_IF_ERROR(BootServices().LoadImage(false, machine_.image_handle(), path.get(), nullptr, 0, &image));
    return BootServices().StartImage(image, nullptr, nullptr);
  }

  Machine machine_;
};

TEST_F(DevicesTest, AStickFillsUpFailsAndKeepsItsFilesWithoutPower) {
  Disk& stick = machine_.AddDisk(Bus::kUsb);
  stick.files().capacity = 1024;
  stick.files().MakeDirectory(u"Logs");
  EFI_FILE_PROTOCOL* file = nullptr;
  EXPECT_EQ(Open(u"missing\\a.txt", kCreate, &file), EFI_NOT_FOUND);
  EXPECT_EQ(Open(u"a?.txt", kCreate, &file), EFI_INVALID_PARAMETER);
  // The path goes up and down again and changes case on the way, yet must lead to the directory
  // made as Logs.
  ASSERT_EQ(Open(u"\\LOGS\\..\\logs\\a.txt", kCreate, &file), EFI_SUCCESS);
  // The second write from here is the one that fails.
  stick.files().write_fault.Arm(2);
  EXPECT_EQ(Write(file, 1000), EFI_SUCCESS);
  EXPECT_EQ(Write(file, 1), EFI_DEVICE_ERROR);
  // 1000 of the 1024 bytes are taken, and the failed write must not have used any. So 25 bytes are
  // one too many, and after that refusal 24 still fit exactly.
  EXPECT_EQ(Write(file, 25), EFI_VOLUME_FULL);
  EXPECT_EQ(Write(file, 24), EFI_SUCCESS);
  stick.Unplug();
  // Even a write of nothing has to notice that the stick is gone.
  EXPECT_EQ(Write(file, 0), EFI_NO_MEDIA);
  stick.Plug();
  machine_.PowerCycle();
  EXPECT_EQ(stick.files().Get(u"Logs/A.TXT"), ByteVector(1024, 7));

  ASSERT_EQ(Open(u"logs", EFI_FILE_MODE_READ, &file), EFI_SUCCESS);
  std::vector<Text> names;
  ByteVector entry(256);
  // Each read returns one entry and a size of 0 marks the end. Read replaces the size with the
  // entry's own, so it is set back to the whole buffer every round.
  for (size_t size = entry.size(); file->Read(file, &size, entry.data()) == EFI_SUCCESS && size != 0; size = 256) {
    names.push_back(ByteReader(entry, sizeof(EFI_FILE_INFO)).TerminatedText());
  }
  EXPECT_THAT(names, ElementsAre(u".", u"..", u"a.txt"));
  // The directory was opened for reading only, so it cannot be deleted, which UEFI reports as a
  // warning and not as an error.
  EXPECT_EQ(file->Delete(file), EFI_WARN_DELETE_FAILURE);
}

TEST_F(DevicesTest, AnApplicationOnADiskIsKnownByItsContentAndCanExit) {
  // An empty disk comes first, so the handle check below would catch an image attributed to the
  // wrong one.
  machine_.AddDisk(Bus::kSata);
  Disk& disk = machine_.AddDisk(Bus::kSata);
  disk.files().Put(u"EFI/tool.efi", "tool");
  disk.files().Put(u"EFI/notes.txt", "notes");
  machine_.images().RegisterContent(*disk.files().Get(u"EFI/tool.efi"), [&](EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
    EXPECT_EQ(HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->DeviceHandle, disk.partition_handle());
    // Run must report the EFI_ABORTED given here, not the EFI_SUCCESS of the return below.
    EXPECT_EQ(BootServices().Exit(image, EFI_ABORTED, 0, nullptr), EFI_SUCCESS);
    return EFI_SUCCESS;
  });
  const Usage before = machine_.usage();
  EXPECT_EQ(machine_.Call([&] { return Run(disk.PathOf(u"\\EFI\\TOOL.EFI")); }), EFI_ABORTED);
  // This file exists, but no program is registered for its content; the next one does not exist at
  // all. Both failures must leave the usage as it was.
  EXPECT_EQ(Run(disk.PathOf(u"\\EFI\\notes.txt")), EFI_UNSUPPORTED);
  EXPECT_EQ(Run(disk.PathOf(u"\\EFI\\none.efi")), EFI_NOT_FOUND);
  EXPECT_EQ(machine_.usage(), before);
}

TEST_F(DevicesTest, AVolumeInMemoryIsPublishedAndItsDriverStaysResident) {
  const VolumeContents contents{
      {{kFileName, EFI_FV_FILETYPE_DRIVER, {{EFI_SECTION_PE32, {1}}, {EFI_SECTION_RAW, {2, 3}}}}}};
  const ByteVector volume = contents.Serialize();
  auto* services = static_cast<EFI_DXE_SERVICES*>(FindConfigurationTable(EFI_DXE_SERVICES::kGuid));
  EFI_HANDLE handle = nullptr;
  EXPECT_EQ(services->ProcessFirmwareVolume(volume.data(), volume.size() - 1, &handle), EFI_VOLUME_CORRUPTED);
  // Changes the volume as it is published: section 1 is the raw one, so its {2, 3} is read back as
  // {2, 3, 4}.
  machine_.volumes().set_on_publish(
      [](VolumeContents& published) { published.files[0].sections[1].data.push_back(4); });
  ASSERT_EQ(services->ProcessFirmwareVolume(volume.data(), volume.size(), &handle), EFI_SUCCESS);
  EXPECT_EQ(ToVector(*ReadRawSectionFromFv(kFileName)), (ByteVector{2, 3, 4}));

  machine_.images().RegisterFile(kFileName, [](EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; });
  EXPECT_EQ(Run(machine_.volumes().at(0).PathOf(kFileName)), EFI_SUCCESS);
  // Unlike the application above, a driver that returns success stays loaded.
  EXPECT_EQ(machine_.usage().images, 1u);
}

TEST_F(DevicesTest, TheTextScreenWrapsAndScrolls) {
  machine_.screen().SetModes({{4, 2}});
  auto* out = SystemTable().ConOut;
  EXPECT_EQ(out->OutputString(out, u"ab\r\nü"), EFI_SUCCESS);
  EXPECT_EQ(machine_.screen().Text(), "ab\nü\n");
  // The ü already fills the first column, so 123 completes its row. The 4 wraps to a new one,
  // which scrolls ab off the two-row screen.
  EXPECT_EQ(out->OutputString(out, u"1234"), EFI_SUCCESS);
  EXPECT_EQ(machine_.screen().Text(), "ü123\n4\n");
}

TEST_F(DevicesTest, BltHonoursStrideOverlapAndTheScreensEdge) {
  Display& display = machine_.display();
  display.SetModes({{4, 4}});
  auto* out = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  // A pixel's members are blue, green and red in that order, so {4, 5, 6} is read back as
  // 0x060504.
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL pixels[] = {{1}, {2}, {3}, {4, 5, 6}};
  // With a stride of two pixels and a start in column 1, this takes pixels[1] and pixels[3] and
  // puts them in column 3, rows 0 and 1.
  EXPECT_EQ(out->Blt(out, pixels, EfiBltBufferToVideo, 1, 0, 3, 0, 1, 2, 2 * sizeof(pixels[0])), EFI_SUCCESS);
  // Moves the two pixels down by one row onto themselves. Copied from the top, the 2 would
  // overwrite the second pixel before it had moved.
  EXPECT_EQ(out->Blt(out, nullptr, EfiBltVideoToVideo, 3, 0, 3, 1, 1, 2, 0), EFI_SUCCESS);
  // Columns 3 and 4 are asked for and the screen ends at 3. The refused call must not be counted
  // below.
  EXPECT_EQ(out->Blt(out, pixels, EfiBltVideoFill, 0, 0, 3, 0, 2, 1, 0), EFI_INVALID_PARAMETER);
  EXPECT_THAT((std::array{display.At(3, 0), display.At(3, 1), display.At(3, 2)}), ElementsAre(2, 2, 0x060504));
  EXPECT_EQ(display.counts().blts, 2u);
  EXPECT_TRUE(display.SavePng(testing::TempDir() + "simulated_display.png"));
}

}  // namespace
}  // namespace vantrel::sim
