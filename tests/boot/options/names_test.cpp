#include "boot/names/device_path_text.h"
#include "boot/names/legacy_names.h"
#include "boot/names/sata_ports.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/pci_io.h"
#include "tests/boot/options/options_test.h"

namespace vantrel::boot {
namespace {

using enum DeviceNodeKind;

DevicePath Node(DeviceNodeKind kind, const ByteVector& data) { return DevicePath().Append(kind, data); }

class NamesTest : public OptionsTest {
 protected:
  struct DiskInfo : EFI_DISK_INFO_PROTOCOL {
    uint32_t channel;
  };
  struct PciIo : EFI_PCI_IO_PROTOCOL {
    uint32_t id;
  };

  NamesTest() {
    StartBare();
    info_.WhichIde = [](EFI_DISK_INFO_PROTOCOL* self, uint32_t* channel, uint32_t* device) EFIAPI {
      *channel = static_cast<DiskInfo*>(self)->channel;
      *device = 0;
      return EFI_SUCCESS;
    };
    pci_.PciRead = [](EFI_PCI_IO_PROTOCOL* self, PciWidth, uint32_t, size_t, void* buffer) EFIAPI {
      *static_cast<uint32_t*>(buffer) = static_cast<PciIo*>(self)->id;
      return EFI_SUCCESS;
    };
    pci_.GetLocation = [](EFI_PCI_IO_PROTOCOL*, size_t* segment, size_t* bus, size_t* device, size_t* function) EFIAPI {
      *segment = 0;
      *bus = 2;
      *device = 0x1F;
      *function = 4;
      return EFI_SUCCESS;
    };
    names_.GetControllerName = [](EFI_COMPONENT_NAME_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, const char* language,
                                  const char16_t** name) EFIAPI {
      *name = model_.c_str();
      return std::string_view(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
    };
  }

  // Names the disk through its controller, as a bus driver does.
  void NameDisk(const sim::Disk& disk, EFI_HANDLE controller) {
    void* opened = nullptr;
    ASSERT_EQ(BootServices().OpenProtocol(controller, &EFI_PCI_IO_PROTOCOL::kGuid, &opened,
                                          machine().handles().Install(nullptr, &names_), disk.drive_handle(),
                                          EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
              EFI_SUCCESS);
  }
  DevicePath ShortPath(const sim::Disk& disk) {
    return disk.PathOf(u"\\a.efi").From(disk.partition_path().Find(kHardDrive)->offset);
  }

  EFI_HANDLE AddController(const DevicePath& path) {
    return machine().handles().Install<EFI_PCI_IO_PROTOCOL>(machine().handles().InstallPath(nullptr, path), &pci_);
  }

  static inline Text model_ = u"Model 9   ";
  DiskInfo info_{};
  PciIo pci_{};
  EFI_COMPONENT_NAME_PROTOCOL names_{};
};

TEST_F(NamesTest, DiskOptionsGetTheirSizeOrOnceTheirModel) {
  const sim::Disk& disk = machine().AddDisk(sim::Bus::kSata);
  const DevicePath& partition = disk.partition_path();
  NameDisk(disk, AddController(partition.Before(partition.Find(kSata)->offset)));
  Store(u"Boot0001", u"Full  ", 1, disk.PathOf(u"\\a.efi"));
  Store(u"Boot0002", u"Short", 1, ShortPath(disk));
  Store(u"Boot0003", u"Gone", 1, Node(kHardDrive, ByteVector(38, 7)));
  Load();
  for (int entry = 0; entry < 2; ++entry) machine().Call([&] { boot().options.MarkAbsentBootDevices(); });

  const auto* media = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(disk.drive_handle())->Media;
  EXPECT_EQ(Narrow(boot().options.FindBootOption(1)->name),
            "Full (" + std::to_string((media->LastBlock + 1) / 2048) + "MB) ");
  EXPECT_EQ(boot().options.FindBootOption(2)->name, u"Short (Model 9)");
  EXPECT_EQ(boot().options.FindBootOption(3)->name, u"Gone");
}

TEST_F(NamesTest, AnOptionWhosePartitionHasNoFileSystemIsNotPresent) {
  const sim::Disk& disk = machine().AddDisk(sim::Bus::kSata);
  const DevicePath& partition = disk.partition_path();
  Store(u"Boot0001", u"Short", 1, disk.PathOf(u"\\a.efi").From(partition.Find(kHardDrive)->offset));
  machine().handles().RemoveProtocol(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  Load();
  machine().Call([&] { boot().options.MarkAbsentBootDevices(); });
  EXPECT_EQ(boot().options.FindBootOption(1)->name, u"Short (Drive not present)");
}

TEST_F(NamesTest, DisksOfOneKindAreToldApartByTheirTidiedModelOrWhereTheySit) {
  const sim::Disk& named = machine().AddDisk(sim::Bus::kSata);
  const sim::Disk& nameless = machine().AddDisk(sim::Bus::kSata);
  const DevicePath& partition = named.partition_path();
  NameDisk(named, AddController(partition.Before(partition.Find(kSata)->offset)));
  model_ = u"OINVME0001         -QEMU NVMe Ctrl                -0";
  Store(u"Boot0001", u"UEFI OS", 1, ShortPath(named));
  Store(u"Boot0002", u"UEFI OS", 1, ShortPath(nameless));
  Load();
  machine().Call([&] { boot().options.MarkAbsentBootDevices(); });
  EXPECT_EQ(boot().options.FindBootOption(1)->name, u"UEFI OS (OINVME0001-QEMU NVMe Ctrl-0)");
  EXPECT_EQ(boot().options.FindBootOption(2)->name, u"UEFI OS (PCI 02:1f.4)");
  model_ = u"Model 9   ";
}

TEST_F(NamesTest, ChannelsMapToConnectors) {
  const struct {
    uint8_t function, device;
    DeviceNodeKind link;
    uint32_t id, channel;
    std::optional<uint16_t> port;
  } cases[] = {
      {1, 0, kSata, 0x43B71022, 2, 4}, {1, 0, kSata, 0x43B71022, 8, {}}, {1, 0, kSata, 0x12348086, 2, {}},
      {0, 0x11, kSata, 0, 0, 4},       {0, 0x11, kSata, 0, 9, {}},       {0, 0x11, kNvmeNamespace, 0, 0, {}},
      {5, 0x14, kAtapi, 0, 1, 5},      {5, 0x14, kAtapi, 0, 4, {}},
  };
  uint8_t bridge = 0;
  for (const auto& test : cases) {
    DevicePath path = Node(kPci, {0, ++bridge}).Append(kPci, ByteVector{test.function, test.device});
    AddController(path);
    EFI_HANDLE disk = machine().handles().InstallPath(nullptr, path.Append(test.link, ByteVector(6)));
    machine().handles().Install<EFI_DISK_INFO_PROTOCOL>(disk, &info_);
    pci_.id = test.id;
    info_.channel = test.channel;
    EXPECT_EQ(GetSataPortIndex(disk), test.port) << "case " << int{bridge};
  }

  constexpr settings::M2Wiring kWiring{0x9000, 3};
  EXPECT_EQ(ProcessorPort(3, kWiring), kM2Port);
  machine().chipset().WriteMemory(kWiring.sense_pin, 1, 0x80);
  EXPECT_EQ(ProcessorPort(3, kWiring), 5);
}

TEST_F(NamesTest, PathsAndLegacyDevicesReadAsText) {
  std::array<BBS_TABLE, 3> devices{};
  HDD_INFO channel{};
  channel.IdentifyDrive[1][76] = 4;
  const BbsInfo bbs{devices, {&channel, 1}};
  const auto name = [&](const DevicePath& path, uint16_t index) {
    return GetLegacyDeviceName(engine().strings, path, bbs, index);
  };
  EXPECT_EQ(name(Node(kAtapi, {0, 1}), 1), u"Primary Slave");
  EXPECT_EQ(name(Node(kAtapi, {0, 1}), 2), u"SATA 1");
  EXPECT_EQ(name(Node(kAtapi, {2, 1}), 200), std::nullopt);
  EXPECT_EQ(name(Node(kUsb, {3, 0}).Append(Node(kMacAddress, {0x52, 0x54, 0, 1, 2, 0xAB})), 0),
            u"Mac: 52-54-00-01-02-AB");

  EXPECT_EQ(NameBbsDevice(engine().strings, bbs, 0), u"Unknown Unknown");
  devices[0].DescStringSegment = 0xC000;
  machine().chipset().WriteMemory(0xC0000, 4, 0x455850);
  EXPECT_EQ(NameBbsDevice(engine().strings, bbs, 0), u"PXE");

  const DevicePath path = Node(kAcpi, ByteVector(8)).Append(Node(kPci, {2, 0x1F})).Append(Node(kScsi, {1, 0, 2, 0}));
  EXPECT_EQ(DevicePathToDisplayText(DevicePath(path).AppendFile(u"a.efi")), u"PCI(1F|2)\\SCSI(1,2)\\a.efi\\");
  EXPECT_EQ(DevicePathToDisplayText(DevicePath().AppendFile(Text(600, u'x'))).size(), 511);
}

}  // namespace
}  // namespace vantrel::boot
