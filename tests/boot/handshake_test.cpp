#include "boot/flow/handshake.h"
#include "boot/flow/page_rules.h"

#include "platform/board_settings.h"
#include "platform/password_record.h"
#include "platform/protocols/forced_setup.h"
#include "platform/result.h"
#include "tests/boot/booting_test.h"

namespace vantrel::boot {
namespace {

using engine::BootFlow;
using testing::ElementsAre;
using testing::IsEmpty;
using HandshakeTest = BootingTest;

TEST(BootFlowPageRules, TheBoardsTabsHangUnderTheRootAndItsHiddenFormsAreNoTabs) {
  using engine::Page;
  constexpr EFI_GUID kOther = MakeGuid("00000000-0000-0000-0000-000000000001");
  engine::FormTables tables;
  tables.form_sets() = {{settings::SETUP_FORMSET_GUID}, {settings::kFormsWithoutTab[2].form_set}, {kOther}};
  const struct {
    uint16_t form_set, form_id;
    uint32_t flags;
    engine::PageIndex parent;
    uint32_t flags_after;
    engine::PageIndex parent_after;
  } cases[] = {
      {0, 10003, 0, 7, 0, engine::kRootPage},
      {0, 10018, Page::kNoTab, 7, Page::kNoTab, engine::kRootPage},
      {0, 10001, Page::kAddedFormSet, 7, Page::kNoTab, 7},
      {1, 0, Page::kAddedFormSet | Page::kModal, 7, Page::kNoTab | Page::kModal, 7},
      {0, 10005, 0, 7, 0, 7},
      {2, 10003, Page::kAddedFormSet, 7, Page::kAddedFormSet, 7},
      {9, 10003, 0, 7, 0, 7},
  };
  for (const auto& c : cases)
    tables.pages().push_back({.form_set = c.form_set, .form_id = c.form_id, .parent = c.parent, .flags = c.flags});
  ApplyBootFlowPageRules(tables);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables.pages()[i].flags, cases[i].flags_after);
    EXPECT_EQ(tables.pages()[i].parent, cases[i].parent_after);
  }
}

TEST_F(HandshakeTest, WaitsThenBootsBootNextOnceAndTheActiveOptionsThenEntersSetup) {
  for (const uint16_t number : {1, 2, 3}) AddProgram(number, number != 3);
  SetOrder({2, 1, 3});
  machine().variables().SetAs<uint16_t>(kBootNext, 3);
  BeforeDriver([](board::Board&) {
    IgnoreStatus(kTimeout.Delete(), "the test is about a machine without a Timeout, whether or not it had one");
  });
  Start();
  StartBootPhase();
  machine().RunFor(9900);
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_EQ(kTimeout.ReadAs<uint16_t>(), 10);
  EXPECT_GT(services().polls, 10U);

  machine().RunFor(kSetupMs + 1000);
  EXPECT_THAT(events_, ElementsAre("3", "2", "1", "setup", "2", "1", "setup"));
  EXPECT_FALSE(kBootCurrent.Exists());
}

TEST_F(HandshakeTest, TheWaitLastsItsTimeOutUpToTheLongestThatItsTimerTakes) {
  // The timer counts ticks of 100 ms, and at most 0xFFFE of them.
  const struct {
    uint16_t seconds;
    uint64_t wait_ms;
  } cases[] = {{1, 1000}, {6552, 6'552'000}, {6553, 6'553'400}, {0xFFFE, 6'553'400}};
  AddProgram(1);
  SetOrder({1});
  for (const auto& [seconds, wait_ms] : cases) {
    SCOPED_TRACE(seconds);
    machine().variables().SetAs<uint16_t>(kTimeout, seconds);
    events_.clear();
    if (seconds == 1) {
      Start();
    } else {
      ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
      driver().engine.ui = &ui_;
    }
    machine().processor().set_poll_time(100 * sim::kMillisecond);
    const uint64_t start = machine().now_ms();
    StartBootPhase();
    ASSERT_TRUE(machine().RunUntil([&] { return !events_.empty(); }, wait_ms + 5000));
    EXPECT_EQ(events_.front(), "1");
    EXPECT_GE(machine().now_ms() - start, wait_ms);
    EXPECT_LT(machine().now_ms() - start, wait_ms + 500);
  }
}

TEST_F(HandshakeTest, TheBootMenuKeyEndsAnEndlessWaitAndANestedCallOnlyOpensSetup) {
  AddProgram(1);
  machine().variables().SetAs<uint16_t>(kTimeout, 0xFFFF);
  Start();
  EXPECT_THAT(RunHandshake(), IsEmpty());
  machine().Press(SCAN_F8);
  machine().RunFor(100);
  EXPECT_THAT(events_, ElementsAre("setup"));
  EXPECT_EQ(state().post.Status, engine::PostStatus::kBootMenuRequested);

  EXPECT_CALL(ui_, RunGraphicalSetup).WillOnce(testing::Return(EFI_ABORTED));
  EXPECT_EQ(machine().Call([&] { return RunPostHandshake(boot()); }), EFI_ABORTED);
  state().access_level = engine::AccessLevel::kUser;
  EXPECT_EQ(machine().Call([&] { return RunPostHandshake(boot()); }), EFI_UNSUPPORTED);
  EXPECT_EQ(state().post.HandshakeDepth, 1U);
}

TEST_F(HandshakeTest, AnUpdateRequestOpensSetupOnTheFirstPageWithoutWaiting) {
  AddProgram(1);
  machine().variables().SetAs<uint16_t>(kTimeout, 30);
  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  Start();
  EXPECT_THAT(RunHandshake(), ElementsAre("setup"));
  EXPECT_EQ(ReadBootFlow(), BootFlow::kFirmwareUpdate);
  EXPECT_EQ(driver().engine.tables.pages().at(boot().flows.start_page()).form_id, settings::kFirstShownForm);
}

TEST_F(HandshakeTest, TheStayingFlowBootsNothingButLetsAUserGoOnWithoutSpinning) {
  AddProgram(1);
  SetFlow(BootFlow::kStayInSetup);
  Start();
  StartBootPhase();
  machine().RunFor(kSetupMs + 1000);
  EXPECT_THAT(events_, ElementsAre("setup", "setup"));

  events_.clear();
  state().access_level = engine::AccessLevel::kUser;
  machine().variables().SetAs(kBootFlow, BootFlow::kNormal);
  machine().RunFor(kSetupMs + 1500);
  EXPECT_THAT(events_, ElementsAre("1", "1", "1"));
}

TEST_F(HandshakeTest, TheRetryingFlowSaysThatThereIsNoOptionAndWaitsForASetupKey) {
  SetFlow(BootFlow::kRetryBootOrder);
  Start();
  EXPECT_THAT(RunHandshake(), IsEmpty());
  EXPECT_TRUE(machine().screen().Shows("No option to boot to."));
  machine().Press(SCAN_DELETE);
  machine().RunFor(100);
  EXPECT_THAT(events_, ElementsAre("setup"));
}

TEST_F(HandshakeTest, ADelegatedBootIsTheBoardsAndReturns) {
  AddProgram(1);
  SetOrder({1});
  SetFlow(BootFlow::kDelegatedBoot);
  Start();
  EXPECT_THAT(RunHandshake(), IsEmpty());
  EXPECT_EQ(boot_phase_status(), EFI_NO_MEDIA);
  EXPECT_THAT(services().calls, ElementsAre("before boot", "delegated boot"));
  EXPECT_EQ(ReadBootFlow(), BootFlow::kNormal);

  // A setup key calls it off.
  SetFlow(BootFlow::kDelegatedBoot);
  machine().Press(SCAN_DELETE);
  RunHandshake();
  EXPECT_EQ(boot_phase_status(), EFI_UNSUPPORTED);
  EXPECT_EQ(services().calls.size(), 2U);
}

TEST_F(HandshakeTest, LostSettingsStopTheStartOnce) {
  AddProgram(1);
  machine().variables().SetAs(kCmosFailFlag, CMOS_FAIL_FLAG{7, 1});
  Start();
  EXPECT_THAT(RunHandshake(), IsEmpty());
  machine().Press(SCAN_F1);
  machine().RunFor(200);
  EXPECT_THAT(events_, ElementsAre("setup"));
  EXPECT_EQ(machine().variables().Get(kCmosFailFlag), ByteVector({7, 0}));
}

TEST_F(HandshakeTest, WithoutGraphicsOutputTheSecurityCheckStillRuns) {
  BeforeDriver([](board::Board&) {
    constexpr EFI_GUID kOutput = EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid;
    for (EFI_HANDLE handle : LocateHandles(kOutput)) {
      EXPECT_EQ(BootServices().UninstallProtocolInterface(handle, &kOutput, HandleProtocol<void>(handle, kOutput)),
                EFI_SUCCESS);
    }
  });
  Start();
  driver().engine.hooks.List(engine::HOOK_POST_SECURITY_CHECK, {[this] { return Note("check"), uint8_t{0}; }});
  EXPECT_THAT(RunHandshake(), ElementsAre("check", "setup"));
}

TEST_F(HandshakeTest, TheBootMenuIsRefusedToWhoeverHasOnlyTheUserPassword) {
  const struct {
    bool user, admin;
    engine::AccessLevel level;
    bool allowed;
  } kCases[] = {{true, false, engine::AccessLevel::kFull, false},
                {true, true, engine::AccessLevel::kUser, false},
                {true, true, engine::AccessLevel::kFull, true},
                {false, true, engine::AccessLevel::kNone, true}};
  Start();
  for (const auto& [user, admin, level, allowed] : kCases) {
    const ORLOKESH_SETUP record{{user}, {admin}};
    state().access_level = level;
    state().enter_setup = false;
    machine().Call([&] {
      EXPECT_EQ(driver().engine.values.SetSetupVariable(engine::kPasswordVariable, BytesOf(record)), EFI_SUCCESS);
      EXPECT_EQ(boot().menu.RequestBootMenu(), EFI_SUCCESS);
    });
    EXPECT_EQ(state().enter_setup, allowed) << user << admin;
  }
}

TEST(HotKeyTest, BothLayoutsAreReadAndAShortVariableIsNot) {
  const auto header = [](uint32_t keys) { return ByteWriter().U32(keys << 30 | 1 << 9).U32(0x1234).U16(3); };
  for (const ByteWriter& variable : {header(1).U16(SCAN_F10).U16(0), header(1).U16(0).U16(SCAN_F10).U16(0)}) {
    const auto key = ParseHotKey(variable.bytes()).value();
    EXPECT_EQ(key.Key, (KEY_SPEC{SCAN_F10, 0, 0x8000000C}));
    EXPECT_EQ(key.BootOption, 3);
  }
  EXPECT_FALSE(ParseHotKey(header(3).U16(SCAN_F10).U16(0).bytes()));
}

}  // namespace
}  // namespace vantrel::boot
