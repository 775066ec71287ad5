#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "board/console/monitor.h"
#include "platform/board_items.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/graphics/bmp_decoder.h"
#include "platform/graphics/bmp_encoder.h"
#include "platform/key_input.h"
#include "platform/password_record.h"
#include "platform/protocols/boot_flow_image.h"
#include "platform/protocols/oem_badging.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "platform/uefi/form_browser.h"
#include "resources/string_ids.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/board_test.h"
#include "textui/dialogs/menu.h"
#include "textui/post/logo_layout.h"
#include "textui/post/version_strings.h"

namespace vantrel::textui {
namespace {

using engine::BootFlow;
using engine::PostStatus;

constexpr uint64_t kTimerPeriodMs = 510;

ByteVector WhiteBmp(Size size, uint32_t argb = kWhite.argb) {
  auto picture = Bitmap::Create(size);
  std::ranges::fill(picture->Samples(), argb);
  ByteVector file(EncodedBmpSize(size));
  EncodeBmp(*picture, file);
  return file;
}

class PostScreenTest : public BoardTest {
 protected:
  EFI_STATUS Start(QuietBootMode mode) {
    EXPECT_EQ(kPasswordRecord.WriteAs(ORLOKESH_SETUP{.QuietBoot = mode}), EFI_SUCCESS);
    return StartBoard();
  }

  void UseLogo(const ByteVector& file) {
    machine().volumes().set_on_publish(
        [file](sim::VolumeContents& volume) { volume.Find(settings::LOGO_FILE_GUID)->sections[0].data = file; });
  }

  void PressAndWait(sim::Key key) {
    machine().Press(key);
    machine().Call(
        [] { IgnoreStatus(BootServices().Stall(kTimerPeriodMs * 1000), "a stall only lets the timer run"); });
  }

  // Around all pixels of this colour.
  Rect Extent(uint32_t color) {
    const auto [width, height] = machine().display().size();
    const auto pixels = machine().display().pixels();
    Rect extent;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if ((pixels[i] & 0xFFFFFF) != color) continue;
      extent = extent.Union({static_cast<int>(i % width), static_cast<int>(i / width), 1, 1});
    }
    return extent;
  }

  BGRT PublishedTable() {
    const auto tables = machine().acpi().Find("BGRT");
    EXPECT_EQ(tables.size(), 1U);
    EXPECT_EQ(std::accumulate(tables.at(0).begin(), tables.at(0).end(), 0) % 256, 0);
    return ByteReader(tables[0]).Read<BGRT>();
  }

  TextUi& ui() { return driver().text_ui; }
  engine::State& state() { return driver().engine.state; }
  POST_SERVICES_PROTOCOL& services() { return *LocateProtocol<POST_SERVICES_PROTOCOL>(); }
};

TEST_F(PostScreenTest, TabLeavesTheScaledLogoForTheEarlierMessages) {
  UseLogo(WhiteBmp({200, 100}));
  ASSERT_EQ(Start(QuietBootMode::kScaledLogo), EFI_SUCCESS);
  EXPECT_EQ(Extent(0xFFFFFF), (Rect{576, 220, 768, 384}));
  EXPECT_GT(Extent(0x989898).y, 1000);
  EXPECT_EQ(machine().screen().Text(), "");

  const BGRT table = PublishedTable();
  const auto copy = ConvertBmpToBlt(BytesAt(reinterpret_cast<void*>(table.ImageAddress), 4 * kMiB));
  ASSERT_TRUE(copy);
  EXPECT_EQ(Rect::At(ToOffset(table.ImageOffsetX, table.ImageOffsetY), copy->GetSize()), Extent(0xFFFFFF));
  EXPECT_EQ(table.Status, BGRT::kDisplayed);

  PressAndWait(CHAR_TAB);
  EXPECT_EQ(machine().screen().Row(4), "Vantrel reference board, firmware 2.20.1271");
  EXPECT_FALSE(Extent(0x2DD4BF).IsEmpty()) << "the header image";
  EXPECT_EQ(state().post.Status, PostStatus::kTextScreen);
  EXPECT_EQ(PublishedTable().Status, 0);

  EXPECT_EQ(LocateProtocol<BOOT_GRAPHICS_INVALIDATE_PROTOCOL>()->InvalidateBootGraphics(), EFI_SUCCESS);
  EXPECT_EQ(PublishedTable().Status, 0);
  ui().boot_graphics.RemoveBootGraphicsTable();
  EXPECT_TRUE(machine().acpi().Find("BGRT").empty());
}

TEST_F(PostScreenTest, ATextMenuMarksTheLogoTableAsNoLongerShown) {
  ASSERT_EQ(Start(QuietBootMode::kScaledLogo), EFI_SUCCESS);
  ASSERT_EQ(PublishedTable().Status, BGRT::kDisplayed);
  LIST_ITEM item{.StringId = strings::kOk};
  uint16_t selection = 0;
  machine().Start([&] { return TextShowMenu(ui(), nullptr, 0, 0, &item, 1, &selection); });
  ASSERT_TRUE(machine().RunUntil([&] { return machine().screen().Shows("Ok"); }));
  EXPECT_EQ(PublishedTable().Status, 0);
  machine().Press(SCAN_ESC);
  EXPECT_EQ(machine().RunToEnd(), sim::RunState::kIdle);
}

TEST_F(PostScreenTest, ThePlainLogoKeepsItsSizeAndTakesBadges) {
  UseLogo(WhiteBmp({200, 100}));
  EFI_OEM_BADGING_PROTOCOL badging = {[](EFI_OEM_BADGING_PROTOCOL*, uint32_t* instance, uint32_t*, uint8_t** image,
                                         size_t* size, ImagePlacement* placement, size_t* x, size_t*) EFIAPI {
    if (*instance > 0) return EFI_NOT_FOUND;
    const ByteVector file = WhiteBmp({30, 10});
    *image = static_cast<uint8_t*>(CopyToPool(file));
    *size = file.size();
    *placement = ImagePlacement::kCenterRight;
    *x = 10;
    return EFI_SUCCESS;
  }};
  machine().handles().Install(nullptr, &badging);
  EXPECT_EQ(Start(QuietBootMode::kLogo), EFI_SUCCESS);
  EXPECT_EQ(Extent(0xFFFFFF), Rect::FromEdges(412, 243, 1014, 389));
  EXPECT_TRUE(machine().acpi().Find("BGRT").empty());
  EXPECT_LT(machine().usage().pool_bytes, 4 * kMiB) << "no capture is kept";
}

TEST_F(PostScreenTest, ABootFlowImageIsDrawnWhereItsDriverSaysAndThenThatDriverRuns) {
  constexpr uint32_t kGreen = 0x12AB34;
  static ByteVector image;
  static int runs;
  image = WhiteBmp({30, 20}, 0xFF000000 | kGreen);
  runs = 0;
  BOOT_FLOW_IMAGE_PROTOCOL flow = {
      .Run =
          []() EFIAPI {
            ++runs;
            return EFI_ABORTED;
          },
      .GetImage =
          [](size_t* x, size_t* y, const uint8_t** file) EFIAPI {
            *x = 100;
            *y = 50;
            *file = image.data();
            return EFI_SUCCESS;
          },
  };
  ASSERT_EQ(Start(QuietBootMode::kLogo), EFI_SUCCESS);
  const auto draw = [&] { return machine().Call([&] { return driver().text_ui.logo.DrawBootFlowImage(); }); };
  EXPECT_EQ(draw(), EFI_NOT_FOUND);
  machine().handles().Install(nullptr, &flow);
  EXPECT_EQ(draw(), EFI_ABORTED);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Extent(kGreen), (Rect{100, 50, 30, 20}));
}

TEST_F(PostScreenTest, ATruncatedLogoDrawsNothingAndPostGoesOn) {
  ByteVector logo = WhiteBmp({200, 100});
  logo.resize(logo.size() / 2);
  UseLogo(logo);
  ASSERT_EQ(Start(QuietBootMode::kScaledLogo), EFI_SUCCESS);
  EXPECT_TRUE(Extent(0xFFFFFF).IsEmpty());
  EXPECT_TRUE(machine().acpi().Find("BGRT").empty());
  PressAndWait(SCAN_DELETE);
  EXPECT_TRUE(state().enter_setup);
}

TEST_F(PostScreenTest, AShortEdidAndASliverOfALogoAreHarmless) {
  UseLogo(WhiteBmp({2000, 1}));
  BeforeDriver([](board::Board& board) { board.Find<board::Monitor>()->edid().SizeOfEdid = 60; });
  EXPECT_EQ(Start(QuietBootMode::kScaledLogo), EFI_SUCCESS);
  EXPECT_EQ(Extent(0xFFFFFF), (Rect{307, 293, 409, 1}));
}

TEST_F(PostScreenTest, TheBufferShrinksToTheConsoleEachWay) {
  machine().screen().SetModes({{128, 25}});
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  EXPECT_EQ(ui().screen.size(), (Size{100, 25}));
  EXPECT_TRUE(machine().screen().Shows("firmware 2.20.1271\nDrives found"));
}

TEST_F(PostScreenTest, TheBoardsMessagesFollowThePlatformLanguage) {
  machine().variables().Set({u"PlatformLang", EFI_GLOBAL_VARIABLE}, BytesOf("de-DE"));
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  EXPECT_TRUE(machine().screen().Shows("Vantrel-Referenzboard, Firmware 2.20.1271\nGefundene Laufwerke: "));
}

TEST_F(PostScreenTest, TheProgressBarFillsInWholeSteps) {
  EXPECT_EQ(Start(QuietBootMode::kLogo), EFI_SUCCESS);
  ui().graphics.ClearGraphicsScreen();
  ProgressBar bar(ui().graphics);
  EXPECT_EQ(bar.Configure({0, 0, 100, 10}, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(bar.Configure({0, 0, 100, 10}, 3), EFI_SUCCESS);
  bar.MarkScreenReady();
  bar.AdvanceProgressBar(true);
  EXPECT_EQ(Extent(0xC0C0C0), (Rect{0, 0, 99, 10}));
  EXPECT_EQ(machine().display().At(32, 5), 0xC0C0C0U);
  EXPECT_EQ(machine().display().At(33, 5), 0U);
}

TEST_F(PostScreenTest, HotKeysMakeRequests) {
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  ui().boot.find_hot_key = [](const KEY_CODE_DATA& key) {
    return MatchKey(key, {SCAN_F5, 0, kEitherShift}) ? std::optional<uint16_t>(7) : std::nullopt;
  };
  const struct {
    sim::Key key;
    bool enter_setup;
    BootFlow request;
  } cases[] = {
      {{SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED}, false, BootFlow::kNormal},
      {SCAN_F2, true, BootFlow::kNormal},
      {u'.', true, BootFlow::kNormal},
      {SCAN_F8, false, BootFlow::kBootMenu},
      {SCAN_F8, false, BootFlow::kBootMenu},
      {SCAN_F5, false, BootFlow::kNormal},
      {{SCAN_F5, EFI_RIGHT_SHIFT_PRESSED}, false, BootFlow::kHotKeyOption},
  };
  for (const auto& expected : cases) {
    state().enter_setup = false;
    state().post_request = BootFlow::kNormal;
    PressAndWait(expected.key);
    EXPECT_EQ(bool{state().enter_setup}, expected.enter_setup);
    EXPECT_EQ(BootFlow{state().post_request}, expected.request);
  }
  EXPECT_EQ(ui().keys.hot_key_option(), 7);
  const std::string text = machine().screen().Text();
  EXPECT_NE(text.find("Entering Boot Menu..."), std::string::npos);
  EXPECT_EQ(text.find("Entering"), text.rfind("Entering"));
}

TEST_F(PostScreenTest, AnotherDriverStopsTheTimerAndPollsItself) {
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  const auto& control = *LocateProtocol<POST_CONTROL_PROTOCOL>();
  uint8_t enter_setup = 0;
  uint32_t request = 0;
  EXPECT_EQ(machine().Call([&] { return control.PostKeyStatus(&enter_setup, &request); }), EFI_NOT_READY);
  EXPECT_EQ(control.StopPostTimer(), EFI_SUCCESS);
  machine().Press(SCAN_DELETE);
  PressAndWait(SCAN_F8);
  EXPECT_FALSE(state().enter_setup);
  EXPECT_EQ(machine().Call([&] { return control.PostKeyStatus(&enter_setup, &request); }), EFI_SUCCESS);
  EXPECT_EQ(enter_setup, 1);
  EXPECT_EQ(request, 0U) << "the key typed ahead is dropped";
}

TEST_F(PostScreenTest, ServicesRefuseWhatTheScreenDoesNotAllow) {
  EXPECT_EQ(Start(QuietBootMode::kLogo), EFI_SUCCESS);
  EXPECT_EQ(services().PostPrintMessageEx(u"x", 0), EFI_UNSUPPORTED);
  EXPECT_EQ(services().PostSetCursor(100, 0), EFI_UNSUPPORTED);
  EXPECT_EQ(services().PostShowMenu(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);
  EXPECT_EQ(services().PostSwitchToPostScreen(), EFI_SUCCESS);
  EXPECT_EQ(services().PostSwitchToPostScreen(), EFI_UNSUPPORTED);
  EXPECT_EQ(services().PostDrawText(u"x", 0, 0, {}, {}, {}), EFI_UNSUPPORTED);
  state().post_messages_enabled = false;
  EXPECT_EQ(services().PostPrintMessage(u"x"), EFI_UNSUPPORTED);
}

TEST_F(PostScreenTest, ADelegateGetsTheStateAndTheDialogs) {
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  UI_DELEGATE_PROTOCOL delegate = {
      .ShowMessageBox = [](const char16_t*, const char16_t*, uint8_t, uint8_t*) EFIAPI { return EFI_ABORTED; },
      .SetContext = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; },
      .SetData =
          [](DelegateData id, bool, void*, void* address) EFIAPI {
            if (id == DelegateData::kPostStatus) static_cast<engine::POST_STATUS*>(address)->HandshakeDepth = 9;
            return EFI_SUCCESS;
          },
  };
  machine().handles().Install(nullptr, &delegate);
  EXPECT_EQ(services().PostShowMessageBox(u"a", u"b", kBoxOk, nullptr), EFI_ABORTED);
  EXPECT_EQ(state().post.HandshakeDepth, 9U);
}

TEST_F(PostScreenTest, TheTableShowsTheDialogsThatOurOwnCodeShows) {
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  AnsweringDialogs dialogs(1);
  const ScopedValue answering(driver().engine.dialogs, &dialogs);
  uint8_t selection = 0;
  EXPECT_EQ(services().PostShowMessageBox(u"Title", nullptr, kBoxYesNo, &selection), EFI_SUCCESS);
  EXPECT_EQ(selection, 1);
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].title, u"Title");
  EXPECT_EQ(dialogs.shown[0].message, u"");
  EXPECT_EQ(services().PostShowInfoBox(u"a", u"b", 0, nullptr), EFI_UNSUPPORTED);
  EXPECT_EQ(services().PostAdvanceProgressBar(), EFI_UNSUPPORTED);
}

TEST_F(PostScreenTest, TheVersionComesFromTheBoard) {
  EXPECT_EQ(Start(QuietBootMode::kOff), EFI_SUCCESS);
  EXPECT_EQ(FormatVersionString(u"%x.%02x.%04x %04x").value_or({}), u"2.20.1271 2026");
}

TEST_F(PostScreenTest, A4kScreenShowsTheBoardsImageUnlessItIsSwitchedOff) {
  constexpr uint32_t kPromptGray = 0x989898;
  machine().display().SetModes({{3840, 2160}});
  EXPECT_EQ(Start(QuietBootMode::kLogo), EFI_SUCCESS);
  EXPECT_GT(Extent(kPromptGray).Bottom(), 2000);
  EXPECT_EQ(kBoardItemControl.WriteAs(BOARD_ITEM_CONTROL{}), EFI_SUCCESS);
  EXPECT_EQ(RestartBoard(), EFI_SUCCESS);
  EXPECT_LT(Extent(kPromptGray).Bottom(), 2000);
}

TEST_F(PostScreenTest, AFailedWatchUndoesTheEntry) {
  static decltype(BootServices().RegisterProtocolNotify) watch;
  std::vector<EFI_HANDLE> browser;
  BeforeDriver([&](board::Board&) {
    browser = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
    watch = std::exchange(
        BootServices().RegisterProtocolNotify, [](const EFI_GUID* guid, EFI_EVENT event, void** registration) EFIAPI {
          return *guid == EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid ? EFI_OUT_OF_RESOURCES : watch(guid, event, registration);
        });
  });
  EXPECT_EQ(Start(QuietBootMode::kLogo), EFI_OUT_OF_RESOURCES);
  BootServices().RegisterProtocolNotify = watch;
  EXPECT_EQ(LocateProtocol<POST_SERVICES_PROTOCOL>(), nullptr);
  EXPECT_EQ(LocateProtocol<POST_CONTROL_PROTOCOL>(), nullptr);
  EXPECT_EQ(LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid).size(), browser.size());
}

}  // namespace
}  // namespace vantrel::textui
