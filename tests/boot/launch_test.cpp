#include "boot/launch/boot_paths.h"
#include "boot/platform_hooks/update_count.h"
#include "engine/defaults/default_sets.h"
#include "engine/defaults/setup_actions.h"
#include "engine/values/legacy_order.h"
#include "platform/board_settings.h"
#include "platform/result.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/driver_health.h"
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

TEST_F(LaunchTest, AShellThatAnnouncesItselfGetsAPlainTextConsoleButOnlyWhileItRuns) {
  static constexpr EFI_GUID kShellProtocol = MakeGuid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E");
  static int shell = 0;
  const auto announce = [] {
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(BootServices().InstallProtocolInterface(&handle, &kShellProtocol, EFI_NATIVE_INTERFACE, &shell),
              EFI_SUCCESS);
    EXPECT_EQ(BootServices().UninstallProtocolInterface(handle, &kShellProtocol, &shell), EFI_SUCCESS);
  };
  const auto console = [] { return *SystemTable().ConOut->Mode; };
  sim::Disk& stick = machine().AddDisk(sim::Bus::kUsb);
  const Bytes content = ElementBytes(std::string_view("shell"));
  SIMPLE_TEXT_OUTPUT_MODE seen{};
  machine().images().RegisterContent(content, [&](EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    announce();
    seen = console();
    return EFI_SUCCESS;
  });
  stick.files().Put(kDefaultBootFile, content);
  Start();
  ASSERT_EQ(Launch(stick.partition_path()), EFI_SUCCESS);
  EXPECT_EQ(seen.Mode, 3);
  EXPECT_TRUE(seen.CursorVisible);

  machine().Call([&] {
    EXPECT_EQ(SystemTable().ConOut->SetMode(SystemTable().ConOut, 0), EFI_SUCCESS);
    announce();
    EXPECT_EQ(console().Mode, 0) << "after the launch, a shell protocol is another driver's business";
  });
}

// A partition whose driver can mend it: the repair puts the boot file in place.
struct MendedPartition {
  static inline sim::Disk* disk = nullptr;
  static inline ByteVector file;
  static inline int repairs = 0;

  static EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                           EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                           EFI_HII_HANDLE* form) {
    if (controller != disk->partition_handle() || child) return EFI_UNSUPPORTED;
    *status = repairs == 0 ? EFI_DRIVER_HEALTH_STATUS::kRepairRequired : EFI_DRIVER_HEALTH_STATUS::kHealthy;
    if (messages) *messages = nullptr;
    if (form) *form = nullptr;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE, void*) {
    const sim::HostScope host;
    if (controller != disk->partition_handle()) return EFI_UNSUPPORTED;
    ++repairs;
    disk->files().Put(u"\\a.efi", file);
    return EFI_SUCCESS;
  }
};

TEST_F(LaunchTest, AnImageThatCannotBeLoadedIsTriedAgainWhenItsDevicesDriverRepairsIt) {
  sim::Disk& stick = machine().AddDisk(sim::Bus::kUsb);
  MendedPartition::disk = &stick;
  MendedPartition::file = ToVector(ElementBytes(std::string_view("mended")));
  MendedPartition::repairs = 0;
  machine().images().RegisterContent(MendedPartition::file, Program("mended"));
  EFI_DRIVER_HEALTH_PROTOCOL health{MendedPartition::GetHealthStatus, MendedPartition::Repair};
  Start();
  const EFI_HANDLE partition = stick.partition_handle();
  void* block_io = nullptr;
  // Its driver holds the partition, as a driver that manages it does.
  machine().Call([&] {
    EFI_HANDLE handle = partition;
    ASSERT_EQ(BootServices().InstallProtocolInterface(&handle, &EFI_DRIVER_HEALTH_PROTOCOL::kGuid, EFI_NATIVE_INTERFACE,
                                                      &health),
              EFI_SUCCESS);
    ASSERT_EQ(BootServices().OpenProtocol(partition, &EFI_BLOCK_IO_PROTOCOL::kGuid, &block_io, machine().image_handle(),
                                          partition, EFI_OPEN_PROTOCOL_BY_DRIVER),
              EFI_SUCCESS);
  });

  EXPECT_EQ(Launch(stick.PathOf(u"\\a.efi")), EFI_SUCCESS);
  EXPECT_THAT(events_, ElementsAre("mended"));
  EXPECT_EQ(MendedPartition::repairs, 1);
  events_.clear();
  EXPECT_EQ(Launch(stick.PathOf(u"\\b.efi")), EFI_NOT_FOUND) << "a healthy device is not repaired";
  EXPECT_EQ(MendedPartition::repairs, 1);
  machine().Call([&] {
    EXPECT_EQ(
        BootServices().CloseProtocol(partition, &EFI_BLOCK_IO_PROTOCOL::kGuid, machine().image_handle(), partition),
        EFI_SUCCESS);
    EXPECT_EQ(BootServices().UninstallProtocolInterface(partition, &EFI_DRIVER_HEALTH_PROTOCOL::kGuid, &health),
              EFI_SUCCESS);
  });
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
  EXPECT_EQ(BootServices().InstallProtocolInterface(&drive, &EFI_USB_IO_PROTOCOL::kGuid, {}, &usb), EFI_SUCCESS);
  EXPECT_EQ(BootServices().InstallProtocolInterface(&drive, &kDiskIo, {}, &usb), EFI_SUCCESS);
  EXPECT_EQ(BootServices().OpenProtocol(drive, &kDiskIo, &opened, machine().image_handle(), stick.partition_handle(),
                                        EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
            EFI_SUCCESS);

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
    IgnoreStatus(boot().launcher.LaunchBootEntry(0, EntryOrder::kSetup),
                 "the test looks at what was launched, not at how it ended");
    IgnoreStatus(boot().launcher.LaunchBootEntry(0, EntryOrder::kList),
                 "the test looks at what was launched, not at how it ended");
    EXPECT_EQ(boot().launcher.LaunchBootEntry(3, EntryOrder::kList), EFI_OUT_OF_RESOURCES);
  });
  EXPECT_THAT(events_, ElementsAre("3", "1"));

  // The boot menu has the rows in the boot order, and goes on with the other enabled rows.
  events_.clear();
  machine().Call([&] {
    EXPECT_EQ(boot().menu.InitBootMenu(), EFI_SUCCESS);
    boot().menu.set_selection(2);
    driver().engine.hooks.RunHook(engine::HOOK_BOOT_MENU_SELECTION);
  });
  EXPECT_THAT(events_, ElementsAre("1", "3", "2"));
  // Other drivers see that the menu was used, until the power goes.
  constexpr EFI_GUID kBootMenuUsedGuid = MakeGuid("B540A530-6978-4DA7-91CB-7207D764D262");
  const auto* popup_called = machine().variables().Find(u"BbsPopupCalled", kBootMenuUsedGuid);
  ASSERT_TRUE(popup_called);
  EXPECT_EQ(popup_called->data, ByteVector({0xAA, 0x55, 0xAA, 0x55}));
  EXPECT_EQ(popup_called->attributes, kVolatile);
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
  EXPECT_EQ(BootServices().InstallConfigurationTable(&kAcpi, rsdp.data()), EFI_SUCCESS);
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
    EXPECT_EQ(ReloadSetupData(engine), EFI_SUCCESS);
    engine.hooks.RunHook(engine::HOOK_SETUP_START);
    EXPECT_EQ(engine.values.WriteCachedBytes(engine::kSetupVariable, settings::kCsmChoiceOffset, ByteVector{0}),
              EFI_SUCCESS);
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
