#include "boot/launch/boot_paths.h"
#include "boot/platform_hooks/update_count.h"
#include "engine/defaults/default_sets.h"
#include "engine/defaults/setup_actions.h"
#include "engine/values/legacy_order.h"
#include "platform/board_settings.h"
#include "platform/uefi/usb_io.h"
#include "tests/boot/booting_test.h"
#include "tests/support/legacy_bios.h"

namespace vantrel::boot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LaunchTest : public BootingTest {
 protected:
  EFI_STATUS Launch(const DevicePath& path) {
    return machine().Call([&] { return boot().launcher.LaunchDevicePath(path, {}, Launcher::Errors::kReported); });
  }
  // Option 0 stands for the hard disks with these entries.
  void AddLegacyGroup(const engine::Order& entries) {
    machine().Attach<LegacyBios>();
    SetOption(0, DevicePath().Append(DeviceNodeKind::kBbs, ByteWriter().U16(2).U16(0).U8(0).bytes()));
    ByteWriter group;
    group.U32(2).U16(2 + 2 * entries.size()).Append(ElementBytes(entries));
    machine().variables().Set(engine::kLegacyDevOrder, group.bytes());
  }
};

TEST_F(LaunchTest, ADeviceBootsItsDefaultFileAndAMissingOneIsReported) {
  sim::Disk& stick = machine().AddDisk(sim::Bus::kUsb);
  AddFile(stick, kDefaultBootFile, "stick");
  Start();
  const auto status = state().post.Status;
  const auto partition = stick.partition_path().Find(DeviceNodeKind::kHardDrive);
  const DevicePath short_form = stick.partition_path().From(partition->offset);
  EXPECT_EQ(Launch(short_form), EFI_SUCCESS);
  EXPECT_THAT(events_, ElementsAre("stick"));
  EXPECT_THAT(services().calls, ElementsAre("before boot", "after boot"));
  EXPECT_FALSE(machine().status_log().Reported(0x03051002));

  EXPECT_EQ(Launch(stick.PathOf(u"\\other.efi")), EFI_NOT_FOUND);
  stick.Unplug();
  EXPECT_EQ(Launch(short_form), EFI_NOT_FOUND);
  EXPECT_TRUE(machine().status_log().Reported(0x03051002));
  EXPECT_EQ(state().post.Status, status);
}

TEST_F(LaunchTest, AFileAloneIsLookedForOnEveryVolumeAndAWholeDiskOnItsPartitions) {
  sim::Disk& empty = machine().AddDisk(sim::Bus::kSata);
  sim::Disk& system = machine().AddDisk(sim::Bus::kSata);
  AddFile(system, u"\\EFI\\Linux\\vmlinuz.efi", "kernel");
  AddFile(system, kDefaultBootFile, "loader");
  Start();
  EXPECT_EQ(Launch(DevicePath().AppendFile(u"\\EFI\\Linux\\vmlinuz.efi")), EFI_SUCCESS);
  EXPECT_EQ(Launch(system.drive_path()), EFI_SUCCESS);
  EXPECT_THAT(events_, ElementsAre("kernel", "loader"));

  EXPECT_EQ(Launch(DevicePath().AppendFile(u"\\EFI\\Linux\\other.efi")), EFI_NOT_FOUND);
  EXPECT_EQ(Launch(empty.drive_path()), EFI_NOT_FOUND);
  EXPECT_EQ(events_.size(), 2);
}

TEST_F(LaunchTest, AUsbDeviceIsFoundByItsDescriptionAndTheTestImageIsUnloaded) {
  sim::Disk& stick = machine().AddDisk(sim::Bus::kUsb);
  AddFile(stick, kDefaultBootFile, "stick");
  Start();
  EFI_USB_IO_PROTOCOL usb{};
  usb.UsbGetDeviceDescriptor = [](auto*, EFI_USB_DEVICE_DESCRIPTOR* device) EFIAPI {
    *device = {.IdVendor = 7, .IdProduct = 9};
    return EFI_SUCCESS;
  };
  usb.UsbGetSupportedLanguages = [](auto*, uint16_t**, uint16_t*) EFIAPI { return EFI_NOT_FOUND; };
  constexpr EFI_GUID kDiskIo = MakeGuid("CE345171-BA0B-11D2-8E4F-00A0C969723B");
  EFI_HANDLE drive = stick.drive_handle();
  void* opened = nullptr;
  BootServices().InstallProtocolInterface(&drive, &EFI_USB_IO_PROTOCOL::kGuid, {}, &usb);
  BootServices().InstallProtocolInterface(&drive, &kDiskIo, {}, &usb);
  BootServices().OpenProtocol(drive, &kDiskIo, &opened, machine().image_handle(), stick.partition_handle(),
                              EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);

  const auto by_class = [](uint16_t vendor) {
    return DevicePath().Append(DeviceNodeKind::kUsbClass,
                               ByteWriter().U16(vendor).U16(0xFFFF).U16(0xFFFF).U8(0).bytes());
  };
  const auto by_serial = [](TextView serial) {
    return DevicePath().Append(DeviceNodeKind::kUsbWwid,
                               ByteWriter().U16(3).U16(7).U16(9).Append(ElementBytes(serial)).bytes());
  };
  const size_t images = machine().usage().images;
  EXPECT_EQ(Launch(by_class(0xFFFF)), EFI_SUCCESS);
  EXPECT_EQ(Launch(by_class(8)), EFI_NOT_FOUND);
  EXPECT_EQ(Launch(by_serial(u"")), EFI_SUCCESS);
  EXPECT_EQ(Launch(by_serial(u"A1")), EFI_NOT_FOUND);
  EXPECT_EQ(machine().usage().images, images);
}

TEST_F(LaunchTest, ARefusedImageIsExplainedAndStaysTheResult) {
  sim::Disk& stick = machine().AddDisk(sim::Bus::kUsb);
  Start();
  BootServices().LoadImage = [](bool, EFI_HANDLE, const EFI_DEVICE_PATH_PROTOCOL*, const void*, size_t, EFI_HANDLE*)
                                 EFIAPI { return EFI_SECURITY_VIOLATION; };
  // The path names a file, so the default file that is tried after it is not found.
  EFI_STATUS status = EFI_SUCCESS;
  machine().Start([&] {
    status = boot().launcher.LaunchDevicePath(stick.PathOf(u"\\EFI\\unsigned.efi"), {}, Launcher::Errors::kReported);
  });
  ASSERT_TRUE(machine().RunUntil([&] { return machine().screen().Shows("Secure Boot Violation"); }));
  machine().Press(u'\r');
  EXPECT_EQ(machine().RunToEnd(), sim::RunState::kIdle);
  EXPECT_EQ(status, EFI_SECURITY_VIOLATION);
  EXPECT_TRUE(machine().status_log().Reported(0x03051002));
}

TEST_F(LaunchTest, ALaunchThatCannotSignalReadyToBootLeavesThePostStatus) {
  Start();
  const auto status = state().post.Status;
  BootServices().CreateEventEx = [](uint32_t, EFI_TPL, EFI_EVENT_NOTIFY, void*, const EFI_GUID*, EFI_EVENT*)
                                     EFIAPI { return EFI_OUT_OF_RESOURCES; };
  EXPECT_EQ(Launch(DevicePath().AppendFile(u"a")), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(state().post.Status, status);
}

TEST_F(LaunchTest, AnEntryIsCountedInTheOrderOfItsMenu) {
  for (const uint16_t number : {1, 2, 3}) AddProgram(number, number != 1);
  SetOrder({3, 2, 1});
  StartWithOptions();
  machine().Call([&] {
    boot().launcher.LaunchBootEntry(0, EntryOrder::kSetup);
    boot().launcher.LaunchBootEntry(0, EntryOrder::kList);
    EXPECT_EQ(boot().launcher.LaunchBootEntry(3, EntryOrder::kList), EFI_OUT_OF_RESOURCES);
  });
  EXPECT_THAT(events_, ElementsAre("3", "1"));

  // The boot menu has the rows in the boot order, and goes on with the other enabled rows.
  events_.clear();
  machine().Call([&] {
    boot().menu.InitBootMenu();
    boot().menu.set_selection(2);
    driver().engine.hooks.RunHook(engine::HOOK_BOOT_MENU_SELECTION);
  });
  EXPECT_THAT(events_, ElementsAre("1", "3", "2"));
}

TEST_F(LaunchTest, ALegacyOptionTriesEachDeviceWithTheEnabledOnesRanked) {
  AddLegacyGroup({5, 7, 0xFF06});
  Start();
  EXPECT_THAT(RunHandshake(), ElementsAre("setup"));
  const auto& boots = machine().Get<LegacyBios>().boots;
  ASSERT_EQ(boots.size(), 3U);
  EXPECT_LT(boots[0][5], boots[0][7]);
  EXPECT_GE(boots[0][6], BBS_TABLE::kDoNotBootFrom);
}

TEST_F(LaunchTest, ALegacyOptionWhoseFirstDeviceIsDisabledIsSkipped) {
  AddLegacyGroup({0xFF05});
  Start();
  EXPECT_THAT(RunHandshake(), ElementsAre("setup"));
  EXPECT_THAT(machine().Get<LegacyBios>().boots, IsEmpty());
}

TEST_F(LaunchTest, TheFallbackPolicyRunsTheFixedDisksBootManagerFirst) {
  // The longest name has no room for a terminator.
  const Text folder(std::size(services().policy.Folder), u'F');
  AddFile(machine().AddDisk(sim::Bus::kSata), u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi", "fixed");
  AddFile(machine().AddDisk(sim::Bus::kUsb), u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi", "removable");
  AddProgram(1);
  services().policy.Enabled = 1;
  std::ranges::copy(folder, services().policy.Folder);
  Start();
  EXPECT_THAT(RunHandshake(), ElementsAre("fixed", "1", "setup"));
}

TEST_F(LaunchTest, TheRsdpCopyOfAUefiBootIsClearedForALegacyOne) {
  AddProgram(1);
  AddLegacyGroup({5});
  SetOrder({1, 0});
  Start();
  constexpr EFI_GUID kAcpi = MakeGuid("8868E871-E4F1-11D3-BC22-0080C73C8881");
  std::array<uint8_t, 36> rsdp{};
  BootServices().InstallConfigurationTable(&kAcpi, rsdp.data());
  ByteVector setup = machine().variables().Get(settings::kSetup).value();
  setup[settings::kCsmStateOffset] = 1;
  machine().variables().Set(settings::kSetup, setup);

  uint64_t memory_type = 5;
  size_t cleared = 0;
  const auto read = [&](uint64_t, size_t) { return memory_type; };
  machine().Call([&] {
    board().hardware().ClaimMsrs(0x26E, 0x26E, {read, [&](uint64_t, size_t, uint64_t value) { memory_type = value; }});
    board().hardware().ClaimMemory(0xF0000, 0xFFFFF, {read, [&](uint64_t, size_t width, uint64_t value) {
                                                        if (memory_type == 0x1818181818181818 && value == 0)
                                                          cleared += width;
                                                      }});
  });
  RunHandshake();
  EXPECT_THAT(services().calls, ElementsAre("copy 36", "copy 5", "before boot", "after boot"));
  EXPECT_EQ(cleared, rsdp.size());
  EXPECT_EQ(memory_type, 5U);
}

TEST_F(LaunchTest, APendingResetHappensAtThePostScreen) {
  Start();
  services().reset = {1, EfiResetShutdown};
  machine().Call([&] { driver().engine.hooks.RunHook(engine::HOOK_POST_SCREEN_INIT); });
  EXPECT_EQ(machine().reset_type(), EfiResetShutdown);
}

TEST_F(LaunchTest, AnAutomaticCsmComesOnWithoutSecureBootAndTheSaveIsCounted) {
  AddProgram(1);
  SetOrder({1});
  Start();
  ASSERT_TRUE(engine::kDefaultBootOrder.Exists());
  engine::Engine& engine = driver().engine;
  machine().Call([&] {
    ReloadSetupData(engine);
    engine.hooks.RunHook(engine::HOOK_SETUP_START);
    engine.values.WriteCachedBytes(engine::kSetupVariable, settings::kCsmChoiceOffset, ByteVector{0});
    EXPECT_EQ(SaveAllSetupValues(engine), EFI_SUCCESS);
  });
  const ByteVector setup = machine().variables().Get(settings::kSetup).value();
  EXPECT_EQ(setup[439], 1);
  EXPECT_THAT(ToVector(Bytes(setup).subspan(444, 5)), ElementsAre(0, 5, 5, 2, 5));
  EXPECT_FALSE(engine::kDefaultBootOrder.Exists());
  EXPECT_EQ(kUpdateCount.ReadAs<uint32_t>(), 1U);
}

}  // namespace
}  // namespace vantrel::boot
