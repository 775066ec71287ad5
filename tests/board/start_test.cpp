#include "board/main_forms_ids.h"
#include "board/volume_files.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/hardware.h"
#include "platform/protocols/post_control.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/form_browser.h"
#include "resources/string_ids.h"
#include "tests/support/board_test.h"
#include "tests/support/host_file.h"

namespace vantrel::board {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr Variable kOsIndicationsSupported{u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE};
constexpr Variable kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};

TEST_F(BoardTest, TheDriverLoadsFromTheVolumeAndComesUp) {
  EXPECT_EQ(BootServices().SetWatchdogTimer(300, 0, 0, nullptr), EFI_SUCCESS);
  machine().variables().Set(kPlatformLang, BytesOf("de-DE"));
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);

  EXPECT_EQ(machine().images().started().at(0).path, *board().volume().PathOf(kSetupDriverFile));
  EXPECT_EQ(driver().engine.tables.variables().at(main_forms::store::setup::kIndex).size, settings::kSetupSize);
  EXPECT_EQ(driver().engine.strings.OwnString(strings::kLanguageName), u"Deutsch");
  EXPECT_EQ(kOsIndicationsSupported.ReadAs<uint64_t>(), 1U) << "the driver-entry hook writes this";
  EXPECT_EQ(machine().processor().watchdog_seconds(), 0U);
  EXPECT_FALSE(machine().handles().connected().empty());
}

TEST_F(BoardTest, WithoutItsSetupDataTheDriverFailsAndLeavesNothing) {
  UseVolume("no_setup_data.fv");
  const auto held = [this] {
    sim::Usage usage = machine().usage();
    usage.pool_bytes = machine().heap().service_blocks();  // The board keeps its copy of the strings.
    return usage;
  };
  sim::Usage before{};
  BeforeDriver([&](Board&) { before = held(); });

  EXPECT_EQ(StartBoard(), EFI_NOT_FOUND);
  EXPECT_EQ(held(), before);
  EXPECT_EQ(board().driver_image(), nullptr);
  EXPECT_FALSE(kOsIndicationsSupported.Exists());
  StartBootPhase();
  EXPECT_EQ(boot_phase_status(), EFI_NOT_FOUND);
}

TEST_F(BoardTest, FreshNvramGetsTheDefaultsAndLaterStartsKeepTheUsersSettings) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  const ByteVector image = ReadHostFile("generated/board/std_defaults.bin");
  ByteVector setup = machine().variables().Get(settings::kSetup).value();
  EXPECT_EQ(setup.size(), settings::kSetupSize);
  EXPECT_NE(std::search(image.begin(), image.end(), setup.begin(), setup.end()), image.end());

  setup.back() ^= 0xFF;
  EXPECT_EQ(settings::kSetup.Write(setup), EFI_SUCCESS);
  EXPECT_EQ(kPlatformLang.Write(BytesOf("ko-KR")), EFI_SUCCESS);
  ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
  EXPECT_EQ(machine().variables().Get(settings::kSetup), setup);
  EXPECT_EQ(machine().variables().Get(kPlatformLang), ToVector(BytesOf("ko-KR")));
  EXPECT_EQ(machine().variables().Get({u"StdDefaults", MakeGuid("4599D26F-1A11-49B8-B91F-858745CFF824")}), image);
}

using InstallProtocol = decltype(EFI_BOOT_SERVICES::InstallProtocolInterface);
InstallProtocol stock_install = nullptr;
std::vector<EFI_GUID> refused;  // Each is refused once.

EFI_STATUS EFIAPI RefuseOnce(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type, void* interface) {
  if (const auto found = std::ranges::find(refused, *guid); found != refused.end()) {
    refused.erase(found);
    return EFI_OUT_OF_RESOURCES;
  }
  return stock_install(handle, guid, type, interface);
}

struct RefusedInstalls : BoardTest {
  // Installs the refusal once the board is up, so that only the driver's own installs meet it.
  void RefuseForTheDriver(std::vector<EFI_GUID> guids) {
    BeforeDriver([this, guids](Board&) {
      refused = guids;
      board_browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      stock_install = std::exchange(BootServices().InstallProtocolInterface, RefuseOnce);
    });
  }
  void TearDown() override {
    if (stock_install) BootServices().InstallProtocolInterface = std::exchange(stock_install, nullptr);
  }

  EFI_FORM_BROWSER2_PROTOCOL* board_browser = nullptr;
};

TEST_F(RefusedInstalls, TheDriverComesUpWhenItCannotOfferTheFormBrowserOrTheGraphicsInvalidation) {
  RefuseForTheDriver({EFI_FORM_BROWSER2_PROTOCOL::kGuid, BOOT_GRAPHICS_INVALIDATE_PROTOCOL::kGuid});
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);

  EXPECT_TRUE(machine().status_log().Mentions("setup: form browser: Out of Resources\n"));
  EXPECT_TRUE(machine().status_log().Mentions("setup: boot graphics invalidate: Out of Resources\n"));
  ASSERT_NE(board_browser, nullptr);
  EXPECT_THAT(LocateProtocols<EFI_FORM_BROWSER2_PROTOCOL>(), testing::ElementsAre(board_browser))
      << "the board's stays";
  EXPECT_NE(LocateProtocol<POST_SERVICES_PROTOCOL>(), nullptr);
  EXPECT_TRUE(driver().text_ui.post_screen.started());
}

// Then nobody can call the handshake, yet the POST screen still shows; the two others belong on the services' handle.
TEST_F(RefusedInstalls, WithoutThePostServicesTheDriverStillShowsThePostScreenAndOffersNothingElse) {
  RefuseForTheDriver({POST_SERVICES_PROTOCOL::kGuid});
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);

  EXPECT_TRUE(machine().status_log().Mentions("setup: post services: Out of Resources\n"));
  EXPECT_EQ(LocateProtocol<POST_SERVICES_PROTOCOL>(), nullptr);
  EXPECT_EQ(LocateProtocol<BOOT_GRAPHICS_INVALIDATE_PROTOCOL>(), nullptr);
  ASSERT_NE(board_browser, nullptr);
  EXPECT_THAT(LocateProtocols<EFI_FORM_BROWSER2_PROTOCOL>(), testing::ElementsAre(board_browser));
  EXPECT_TRUE(driver().text_ui.post_screen.started());
  StartBootPhase();
  EXPECT_EQ(boot_phase_status(), EFI_NOT_FOUND);
}

TEST_F(BoardTest, TheBootPhaseCallsTheFirstPostService) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  driver().text_ui.boot.run_handshake = [] { return EFI_ABORTED; };
  StartBootPhase();
  EXPECT_EQ(boot_phase_status(), EFI_ABORTED);
}

TEST_F(BoardTest, StatusCodesGoToTheSerialPortAndOnward) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  ReportProgress(0x0305100A);
  ReportError(0xF0000004);
  Debug("step: %r", EFI_TIMEOUT);
  EXPECT_THAT(serial(), HasSubstr("progress 0305100A\r\nerror F0000004\r\nstep: "));
  EXPECT_THAT(serial(), EndsWith("\r\n"));
  EXPECT_TRUE(machine().status_log().Reported(0x0305100A));
}

TEST_F(BoardTest, ClaimedRegistersAreTheBoardsAndTheRestTheMachines) {
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  HardwareRouter& router = board().hardware();
  uint64_t stored = 0;
  const RegisterHandler latch{[&](uint64_t, size_t) { return stored; },
                              [&](uint64_t address, size_t, uint64_t value) { stored = address + value; }};
  router.ClaimPorts(0x600, 0x603, latch);
  router.ClaimPorts(0x602, 0x602, {[](uint64_t, size_t width) { return width; }});
  router.ClaimMemory(0x1'0000'0000, 0x1'0000'0FFF, latch);
  router.ClaimMsrs(0x7000, 0x7000, latch);
  router.ClaimCpuid(0x77, 0x78, [](uint32_t leaf, uint32_t subleaf) { return CPUID_RESULT{leaf, subleaf}; });

  hardware::WritePort<uint8_t>(0x603, 1);
  hardware::WritePort<uint8_t>(0x602, 9);
  hardware::WritePort<uint8_t>(0x604, 7);
  EXPECT_EQ(hardware::ReadPort<uint16_t>(0x600), 0x604);
  EXPECT_EQ(hardware::ReadPort<uint16_t>(0x602), 2);
  EXPECT_THAT(machine().chipset().port_writes(), testing::ElementsAre(sim::Chipset::PortWrite{0x604, 7}));

  hardware::WriteMemory<uint32_t>(0x1'0000'0FFF, 1);
  hardware::WriteMemory<uint32_t>(0x1'0000'1000, 5);
  EXPECT_EQ(hardware::ReadMemory<uint64_t>(0x1'0000'0000), 0x1'0000'1000U);
  EXPECT_EQ(hardware::ReadMemory<uint32_t>(0x1'0000'1000), 5U);
  hardware::WriteMsr(0x7000, 2);
  hardware::WriteMsr(0x7001, 3);
  EXPECT_EQ(hardware::ReadMsr(0x7000), 0x7002U);
  EXPECT_EQ(hardware::ReadMsr(0x7001), 3U);
  EXPECT_EQ(hardware::Cpuid(0x78, 4).Ebx, 4U);
  EXPECT_EQ(hardware::Cpuid(0x79, 4).Ebx, 0U);
}

}  // namespace
}  // namespace vantrel::board
