/*
 * Drives the BIOS update tool of setup on a simulated machine, with keys and clicks as input, and
 * checks the texts shown, the flash part, the files on a USB stick and the kind of reset. The
 * fixture attaches the stick and a network card, and counts how often the driver inside the update
 * file is started. A test sets variables, capsules or board settings first, then enters setup,
 * since the tool acts on them as it opens. After that it offers a file from the stick or a
 * download from the simulated site, and waits for each box by its text.
 */
#include "app/exits/exit_actions.h"
#include "board/flash/flash_part.h"
#include "board/flash/flash_service.h"
#include "platform/board_items.h"
#include "tests/simulator/network/network_card.h"
#include "tests/support/download_site.h"
#include "tests/support/host_file.h"
#include "tests/support/setup_test.h"

namespace vantrel::update {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The part of the update file that comes before the BIOS content and is never written to the part.
constexpr size_t kWrapperSize = 2048;
constexpr TextView kImageName = u"CORVAN K770-Q-Vantrel-2100.CAP";

// Before the machine, which refers to it.
struct Site {
  // The network card gets this by reference, so as a member of the first base it is built before
  // the machine and destroyed after it.
  sim::Lan lan;
};

// The answers of a platform whose secure boot meets a driver that no trusted key has signed: loaded but not to be
// started, or not loaded at all.
decltype(EFI_BOOT_SERVICES::LoadImage) platform_load_image = nullptr;

// Passes the call on, so `*image` is a loaded image although the status is an error. The caller
// has to unload it, which the image count in the test makes visible.
EFI_STATUS EFIAPI LoadButForbidStart(bool boot_policy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                                     const void* source, size_t size, EFI_HANDLE* image) {
  const EFI_STATUS loaded = platform_load_image(boot_policy, parent, path, source, size, image);
  return EFI_ERROR(loaded) ? loaded : EFI_SECURITY_VIOLATION;
}

// Leaves `*image` untouched: here the caller has a status and no handle to unload.
EFI_STATUS EFIAPI DenyLoad(bool, EFI_HANDLE, const EFI_DEVICE_PATH_PROTOCOL*, const void*, size_t, EFI_HANDLE*) {
  return EFI_ACCESS_DENIED;
}

class FlashToolTest : protected Site, public app::SetupTest {
 protected:
  FlashToolTest() {
    // The simulator recognises the driver by its bytes. The count goes up before the service runs,
    // so a start that fails is counted too.
    machine().images().RegisterContent(
        ElementBytes(std::string_view("MZ flash_driver.efi")),
        [this](EFI_HANDLE handle, EFI_SYSTEM_TABLE*) {
          ++driver_starts;
          return board::FlashService::StartDriver(handle);
        },
        sim::ImageKind::kDriver);
    machine().Attach<sim::NetworkCard>(std::ref(machine()), std::ref(lan));
  }

  // The variable has to be set before setup is entered, because it is what makes setup open the
  // tool at entry.
  void OpenTool(std::string_view method) {
    machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
    EnterSetup();
    Click(method);
    Click("Next");
  }
  // With the network stack already on, the tool goes to the connection without asking for consent
  // and a reset first.
  void OpenOnline() {
    BeforeDriver([](board::Board&) { EXPECT_EQ(settings::kNetworkStack.WriteAs(uint64_t{1}), EFI_SUCCESS); });
    OpenTool("via Internet");
  }
  // The second click on a selected tile does what Next does in OpenTool.
  void Choose(std::string_view tile) {
    Click(tile);
    Click(tile);
  }
  // Puts the file on the stick, has it read, and leaves the box that follows.
  void Offer(Bytes file) {
    // The name says nothing about the content, so a test can tell whether a name on the screen
    // came from the file or from its bytes.
    stick.Put(u"new.CAP", file);
    Click("fs0:\\ [256 MB]");
    Press({u'\r'});
    Expect("Do you want to read this file?");
    Click("Yes");
  }
  // Polls up to 200 times in steps of 250, because reading, downloading and flashing go on while
  // the machine runs. A failed ASSERT_THAT leaves this helper only, and the test goes on with its
  // next line.
  void Expect(const std::string& text) {
    const auto shown = [&] { return testing::Value(Texts(), Contains(HasSubstr(text))); };
    for (int i = 0; i < 200 && !shown(); ++i) Settle(250);
    ASSERT_THAT(Texts(), Contains(HasSubstr(text)));
  }
  // The part has to hold the file from byte 2048 on. The reset may not have come 4000 after the
  // message was seen, but must have come after 4000 + 1100 = 5100, so the user has time to read
  // it.
  void ExpectFlashAndReset() {
    Expect("Update successfully!");
    EXPECT_TRUE(SameBytes(part().content(), Bytes(image).subspan(kWrapperSize)));
    Settle(4000);
    EXPECT_FALSE(machine().reset_type());
    Settle(1100);
    EXPECT_EQ(machine().reset_type(), EfiResetCold);
  }
  board::FlashPart& part() { return *board().Find<board::FlashPart>(); }
  // Overwrites in a copy and keeps the size, so `offset` plus the new bytes must lie within the
  // file.
  ByteVector Changed(size_t offset, ByteVector bytes) const {
    ByteVector changed = image;
    CopyBytes(MutableBytes(changed).subspan(offset), bytes);
    return changed;
  }
  // Handle and interface come from two separate lookups, which must find the same installation;
  // the protocol has to be installed when this is called.
  void RemoveResidentProtocol() {
    const EFI_GUID guid = FLASH_UPDATE_PROTOCOL::kGuid;
    EXPECT_EQ(BootServices().UninstallProtocolInterface(LocateHandles(guid)[0], &guid,
                                                        LocateProtocol<FLASH_UPDATE_PROTOCOL>()),
              EFI_SUCCESS);
  }

  // The whole file as a user would get it, wrapper included.
  const ByteVector image = ReadHostFile("media/usb/BIOS/K770-2100.CAP");
  sim::FileTree& stick = machine().AddDisk(sim::Bus::kUsb).files();
  int driver_starts = 0;
};

// The tool that setup opens at entry is the first thing it draws: the easy page, made under it, never shows first.
TEST_F(FlashToolTest, TheToolThatOpensAtEntryIsDrawnFirst) {
  machine().AllowLeaks();
  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  // Bit 0 of OsIndications asks the firmware to boot into its setup, so no key has to be pressed
  // in time.
  machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
  ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
  std::optional<app::SetupMode> first_drawn;
  // Drawing before setup is passed over, and only the first drawing inside it counts. Looking once
  // setup has settled would miss a page that showed for a moment.
  machine().display().set_on_blt([&](const sim::Display::Area&) {
    if (!first_drawn && IsInSetup()) first_drawn = session().navigator().current()->mode();
  });
  StartBootPhase();
  EXPECT_TRUE(machine().RunUntil([&] { return first_drawn.has_value(); }));
  // The callback refers to a local variable, so it must be gone before the test returns.
  machine().display().set_on_blt(nullptr);
  EXPECT_EQ(first_drawn, app::SetupMode::kNone);
}

TEST_F(FlashToolTest, BadImagesStartNoCodeAndAGoodOneThenFlashes) {
  // 2048 + 72 + 24 = 2144, the offset at which one of the files below gets three zero bytes.
  constexpr size_t kFirstSection = kWrapperSize + 72 + 24;
  const auto content = image.begin() + kWrapperSize;
  // In order: one byte changed in the middle, the content cut to its first 8192 bytes, the last
  // byte missing, three bytes zeroed at 2144, and two bytes changed inside the wrapper. The
  // message tells which kind of check turned the file down.
  const std::pair<ByteVector, const char*> files[] = {{Changed(image.size() / 2, {0}), "not a proper BIOS!"},
                                                      {{content, content + 8192}, "not a proper BIOS!"},
                                                      {{image.begin(), image.end() - 1}, "not a UEFI BIOS!"},
                                                      {Changed(kFirstSection, {0, 0, 0}), "not a UEFI BIOS!"},
                                                      {Changed(28, {1, 0}), "not a UEFI BIOS!"}};
  OpenTool("via Storage Devices(s)");
  // OpenTool wrote 1. The tool takes the request back as it opens, so the next entry to setup is
  // an ordinary one.
  EXPECT_EQ(settings::kEnterQikUpdate.ReadAs<uint8_t>(), 0);
  for (const auto& [file, message] : files) {
    Offer(file);
    Expect(message);
    Press({u'\r'});
  }
  // Checked after all five files and before the good one, which does start the driver and fill the
  // part.
  EXPECT_EQ(driver_starts, 0);
  EXPECT_TRUE(part().content().empty());

  // The content without its wrapper is accepted as well, and the part ends up the same as with the
  // whole file.
  Offer(Bytes(image).subspan(kWrapperSize));
  Expect("Model: CORVAN K770-Q\n  Ver. 2100\n  Date: 03/15/2026");
  // Under the question, the tool names the image by what it holds.
  EXPECT_THAT(TextsOnScreen(), Contains("File Path: fs0:\\CORVAN K770-Q-Vantrel-2100.CAP"));
  Click("Yes");
  ExpectFlashAndReset();
}

TEST_F(FlashToolTest, NoAndAFailedFlashPutTheResidentProtocolBackAndLeaveTheKeysWorking) {
  OpenTool("via Storage Devices(s)");
  // Taken before any file is offered, since the flash driver in the file brings the protocol too;
  // the pointer shows afterwards whose protocol is installed.
  const auto* resident = LocateProtocol<FLASH_UPDATE_PROTOCOL>();
  const sim::Usage before = machine().usage();
  part().set_bad_block(9);
  // No ends before anything is written, while Yes runs into the bad block. Both must leave the
  // same state behind, and the second round also shows that the first left the tool usable.
  for (const std::string_view answer : {"No", "Yes"}) {
    Offer(image);
    Expect("Do you really want to update BIOS?");
    Click(answer);
    if (answer == "Yes") {
      // A key pressed during the write must not be kept and close the failure box, which still has
      // to be there 2000 later.
      Press({u'\r'});  // while it writes
      Settle(2000);
      Expect("A block could not be written.");
      Press({u'\r'});
    }
    // The whole text has to match, so the path is back at the root and names no file.
    EXPECT_THAT(Texts(), Contains("File Path: fs0:\\"));
    EXPECT_EQ(LocateProtocol<FLASH_UPDATE_PROTOCOL>(), resident);
    EXPECT_EQ(machine().usage().images, before.images);
    EXPECT_EQ(machine().usage().installed_protocols, before.installed_protocols);
  }
  // The keys still reach the tool after the failure: Esc asks, and Enter takes the button that
  // leaves.
  Press({SCAN_ESC});
  Expect("Do you want to leave Qik Flash 3?");
  Press({u'\r'});
  EXPECT_EQ(session().navigator().current(), session().navigator().main_page());
}

TEST_F(FlashToolTest, AFlashDriverThatThePlatformRefusesIsASecureBootViolationAndLeavesNothingLoaded) {
  OpenTool("via Storage Devices(s)");
  const auto* resident = LocateProtocol<FLASH_UPDATE_PROTOCOL>();
  const sim::Usage before = machine().usage();
  // Must be saved before the loop replaces the entry, or LoadButForbidStart would call itself.
  platform_load_image = BootServices().LoadImage;
  // The first refusal leaves an image loaded and the second does not, yet the image count must be
  // the same after both.
  for (const auto refusal : {&LoadButForbidStart, &DenyLoad}) {
    BootServices().LoadImage = refusal;
    Offer(image);
    Expect("Secure Boot Violation");
    EXPECT_THAT(Texts(), Not(Contains(HasSubstr("not a UEFI BIOS!"))));
    Press({u'\r'});
    EXPECT_EQ(LocateProtocol<FLASH_UPDATE_PROTOCOL>(), resident);
    EXPECT_EQ(machine().usage().images, before.images);
  }
  EXPECT_EQ(driver_starts, 0);

  // The same file now gets as far as the question, so the refusals came from the platform and left
  // nothing that blocks a retry.
  BootServices().LoadImage = platform_load_image;
  Offer(image);
  Expect("Do you really want to update BIOS?");
}

TEST_F(FlashToolTest, ACapsuleIsFlashedUnasked) {
  // A capsule header starts with a 16-byte GUID and a little-endian 32-bit header size. Byte 16
  // makes that size 32, the length of this header, and 0xFF in byte 19 of the copy makes it
  // 0xFF000020, far beyond the capsule's end.
  ByteVector wrapped = ToVector(BytesOf(settings::FW_UPDATE_WRAPPER_GUID));
  wrapped.resize(32);
  wrapped[16] = 32;
  ByteVector overlong = wrapped;
  overlong[19] = 0xFF;
  wrapped.insert(wrapped.end(), image.begin(), image.end());
  BeforeDriver([&](board::Board&) {
    machine().tables().SetBootMode(BOOT_ON_FLASH_UPDATE);
    // Comes first, so the tool has to pass over it to find the good one.
    machine().tables().AddCapsule(overlong);
    machine().tables().AddCapsule(wrapped);
  });
  EnterSetup();
  ExpectFlashAndReset();
}

TEST_F(FlashToolTest, WithoutACapsuleLeavingResets) {
  // The boot mode announces an update, but no capsule is there to flash. The way out is a reset,
  // not the setup pages.
  BeforeDriver([&](board::Board&) { machine().tables().SetBootMode(BOOT_ON_FLASH_UPDATE); });
  EnterSetup();
  Expect("Update failed!");
  Press({u'\r'});
  Click("Exit");
  Click("Yes");
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
}

TEST_F(FlashToolTest, LeavingFromTheMethodViewAsksFirst) {
  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  EnterSetup();
  Expect("Please select the BIOS update method.");
  Press({SCAN_ESC});
  Expect("Do you want to leave Qik Flash 3?");
  Click("No");
  // The tile of the method view reads "Devices(s)", so this text is not part of it: No stays in
  // the tool but moves on to the view of the drives.
  Expect("Storage Device(s)");
  EXPECT_THAT(Texts(), Not(Contains(HasSubstr("update method"))));
  Press({SCAN_ESC});
  Click("Yes");
  EXPECT_THAT(Texts(), Not(Contains("Storage Device(s)")));
}

TEST_F(FlashToolTest, TheNetworkStackIsSwitchedOnOnlyWithConsent) {
  OpenTool("via Internet");
  Click("No");
  EXPECT_EQ(settings::kNetworkStack.ReadAs<uint8_t>(), 0);
  // The refusal changed nothing, so the same tile asks again.
  Choose("via Internet");
  Click("Yes");
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
  ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
  StartBootPhase();
  ASSERT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
  // Nothing here asks for the tool after the restart: it has to open by itself, and this time goes
  // on to the connection without a question.
  Choose("via Internet");
  Expect("Network Connection");
}

TEST_F(FlashToolTest, EachNetworkFailureEndsInItsMessageAndARetryWorks) {
  // After these failures the tool is offline again, so a retry goes through the connection type
  // once more.
  const auto retry = [&](const char* message) {
    Expect(message);
    Press({u'\r'});
    Click("Internet (Offline)");
    Choose("DHCP");
  };
  lan.plugged = false;
  OpenOnline();
  Choose("DHCP");
  Expect("Connection Failed.");
  lan.plugged = true;
  retry("Connection Failed.");
  Expect("File not found!");
  // 2006 is the version the board runs, so the site has nothing newer. The connection stays up,
  // and the next step clicks the online tile.
  sim::PublishImage(lan, 2006, image);
  retry("File not found!");
  Expect("already up to date!");
  Press({u'\r'});

  // PublishImage returns the stored archive by reference. The index still offers version 2100, so
  // the damage shows only once the download has been accepted.
  sim::PublishImage(lan, 2100, image)[1000] ^= 1;  // its data
  Click("Internet (Online)");
  Expect("K770-2100.zip");
  Press({u'\r'});
  Expect("File not found!");
  sim::PublishImage(lan, 2100, image);
  retry("File not found!");
  Expect("K770-2100.zip");
  Press({u'\r'});
  Expect("Download successfully!");
  // The stick gets the whole file, wrapper included, although only what follows the wrapper is
  // flashed.
  EXPECT_EQ(stick.Get(kImageName), image);
  Press({u'\r'});
  ExpectFlashAndReset();
}

// What the site sends reaches the stick only once it has passed the checks, under the image's own name, and it
// replaces a file there only when the user agrees.
TEST_F(FlashToolTest, OnlyACheckedDownloadGoesToTheStickAndReplacesNothingUnasked) {
  // The user's own file, under the very name the download would take.
  const ByteVector mine = {0x6D, 0x69, 0x6E, 0x65};
  stick.Put(kImageName, mine);
  sim::PublishImage(lan, 2100, image) = sim::Zip("startup.nsh", BytesOf("echo hello"));
  OpenOnline();
  Choose("DHCP");
  Expect("K770-2100.zip");
  // Behind the offer: the index has been read.
  EXPECT_THAT(TextsOnScreen(), Contains("Internet (Online)"));
  Press({u'\r'});
  Expect("not a UEFI BIOS!");
  EXPECT_THAT(stick.List(), testing::ElementsAre(kImageName));
  Press({u'\r'});

  sim::PublishImage(lan, 2100, image);
  // No has to come first, as Yes replaces the file it is compared with. The download counts as
  // successful either way, and the last click declines the flash.
  for (const char* answer : {"No", "Yes"}) {
    Click("Internet (Online)");
    Expect("K770-2100.zip");
    Press({u'\r'});
    Expect("Replace it");
    Click(answer);
    Expect("Download successfully!");
    EXPECT_EQ(stick.Get(kImageName), std::string_view(answer) == "No" ? mine : image);
    Click("No");
  }
  EXPECT_THAT(stick.List(), testing::ElementsAre(kImageName));
}

TEST_F(FlashToolTest, WithoutAResidentProtocolADownloadIsRefusedButAFileIsNot) {
  sim::PublishImage(lan, 2100, image);
  OpenOnline();
  // Removed once the tool is open and before the download, so the tool has to look for the
  // protocol when it needs it.
  RemoveResidentProtocol();
  Choose("Fixed IP");
  for (const TextView octet :
       {u"300", u"0", u"2", u"7", u"255", u"255", u"300", u"0", u"223", u"0", u"2", u"1", u"223", u"0", u"2", u"1"}) {
    Type(octet);
    Press({u'\t'});
  }
  Click("OK");
  Expect("K770-2100.zip");
  EXPECT_EQ(lan.clients.back(), (EFI_IPv4_ADDRESS{{223, 0, 2, 7}}));
  Press({u'\r'});
  Expect("not a proper BIOS!");
  EXPECT_EQ(driver_starts, 0);
  Press({u'\r'});
  // The same image from the stick reaches the question, so the refusal depends on where the file
  // came from.
  Offer(image);
  Expect("Do you really want to update BIOS?");
}

TEST_F(FlashToolTest, ABoardWithoutOnlineUpdateGoesFromTheToolTabStraightToTheDrives) {
  // Writes a control item with all its fields at their defaults, which leaves online update off.
  BeforeDriver([](board::Board&) { EXPECT_EQ(kBoardItemControl.WriteAs(BOARD_ITEM_CONTROL{}), EFI_SUCCESS); });
  EnterSetup();
  machine().Call([&] { app::RunExitAction(session(), app::ExitAction::kQikFlash); });
  EXPECT_THAT(Texts(), Contains("Version: 2006"));
  EXPECT_THAT(Texts(), Not(Contains(HasSubstr("Internet"))));
}

}  // namespace
}  // namespace vantrel::update
