/*
 * Runs the simulated computer through its own rules: virtual time, timers, priorities, memory
 * accounts, variables and protocols. A test builds a Machine, then runs firmware code either under
 * Start or Call or straight from the test body, and both routes share one clock and one set of
 * services. Time is virtual, so the expected times and tick counts are exact. The last test is
 * built the other way round: it provokes failures and expects their messages, some of which come
 * only when the Machine is destroyed.
 */
#include "tests/simulator/machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "platform/buffer.h"
#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::sim {
namespace {

using ::testing::ElementsAre;

constexpr EFI_GUID kTestGuid = MakeGuid("0B6E1C52-7D1A-4F0E-8A55-3C9D2E7B4A10");
constexpr Variable kFirst{u"First", kTestGuid};
constexpr Variable kSecond{u"Second", kTestGuid};
constexpr Variable kPassing{u"Passing", kTestGuid, kVolatile};

// Blocks in WaitForEvent until a key is queued, then takes that key off the queue. It works both
// inside a started function, which pauses here, and straight from a test body, where a key must
// already be on its way.
EFI_KEY_DATA WaitForKey() {
  auto* input = LocateProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>();
  size_t index = 0;
  EFI_KEY_DATA key{};
  EXPECT_EQ(BootServices().WaitForEvent(1, &input->WaitForKeyEx, &index), EFI_SUCCESS);
  EXPECT_EQ(input->ReadKeyStrokeEx(input, &key), EFI_SUCCESS);
  return key;
}

TEST(MachineTest, PausesInsideAWaitAndGoesOnWithAKey) {
  Machine machine;
  EFI_KEY_DATA key{};
  machine.Start([&] {
    // The stall is given in microseconds, so it lasts 5000 virtual ms.
    IgnoreStatus(BootServices().Stall(5'000'000), "a stall only lets the clock run");
    key = WaitForKey();
  });
  EXPECT_EQ(machine.RunFor(100), RunState::kRunning);
  EXPECT_EQ(machine.now_ms(), 100u);
  // Call runs to its end at 100 ms although the started function is still in its stall.
  EXPECT_EQ(machine.Call([] { return kFirst.WriteAs(1); }), EFI_SUCCESS);
  // The limit carries the clock past the end of the stall at 5000 ms, so the function now waits
  // for a key. None was pressed, the scan code stays 0, and RunUntil gives up with false.
  EXPECT_FALSE(machine.RunUntil([&] { return key.Key.ScanCode != 0; }, 6000));

  machine.Press({SCAN_DELETE, EFI_LEFT_ALT_PRESSED});
  EXPECT_EQ(machine.RunToEnd(), RunState::kIdle);
  EXPECT_EQ(key.Key.ScanCode, SCAN_DELETE);
  EXPECT_EQ(key.KeyState.KeyShiftState, EFI_SHIFT_STATE_VALID | EFI_LEFT_ALT_PRESSED);

  // This has to be scheduled before the wait, because WaitForKey blocks the test body itself. The
  // action runs 30 ms into that wait.
  machine.After(30, [&] { machine.Press(u'y'); });
  EXPECT_EQ(WaitForKey().Key.UnicodeChar, u'y');
}

TEST(MachineTest, ABusyWaitOnTheTimeStampLetsTimersFire) {
  Machine machine;
  int ticks = 0;
  Event timer;
  // The loop below calls nothing but the time stamp, so reading it must move the clock and fire
  // timers, or the loop would never end.
  EXPECT_EQ(timer.StartTimer(TimerPeriodic, 100 * kTimerMillisecond, [&] { ++ticks; }), EFI_SUCCESS);
  while (hardware::ReadTimeStamp() < 1050 * kMillisecond * Chipset::kTicksPerNanosecond) continue;
  // Ticks fall at 100, 200 and so on up to 1000 ms. Stopping at 1050 keeps the check half a period
  // away from the next tick. The next 1000 ms end at 2050 and add the ticks from 1100 to 2000.
  EXPECT_EQ(ticks, 10);
  machine.RunFor(1000);
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(machine.clock().Now().Second, 32);
}

// One set after a later one, one moved later, one cancelled and one closed: each fires when it is due, or never.
TEST(MachineTest, TimersFireWhenDueHoweverTheyWereSetAgain) {
  Machine machine;
  std::vector<std::pair<int, uint64_t>> fired;
  // The number is captured by value, since the parameter is gone once note returns. The list and
  // the machine are captured by reference and must outlive the timers.
  const auto note = [&](int which) { return [&, which] { fired.emplace_back(which, machine.now_ms()); }; };
  Event late;
  Event early;
  Event moved;
  Event cancelled;
  Event closed;
  EXPECT_EQ(late.StartTimer(TimerRelative, 300 * kTimerMillisecond, note(1)), EFI_SUCCESS);
  EXPECT_EQ(early.StartTimer(TimerRelative, 100 * kTimerMillisecond, note(2)), EFI_SUCCESS);
  EXPECT_EQ(moved.StartTimer(TimerRelative, 50 * kTimerMillisecond, note(3)), EFI_SUCCESS);
  // Setting a timer again replaces its due time, so this one fires once at 200 ms and not at 50 as
  // well.
  EXPECT_EQ(BootServices().SetTimer(moved.get(), TimerRelative, 200 * kTimerMillisecond), EFI_SUCCESS);
  EXPECT_EQ(cancelled.StartTimer(TimerRelative, 20 * kTimerMillisecond, note(4)), EFI_SUCCESS);
  EXPECT_EQ(BootServices().SetTimer(cancelled.get(), TimerCancel, 0), EFI_SUCCESS);
  EXPECT_EQ(closed.StartTimer(TimerRelative, 10 * kTimerMillisecond, note(5)), EFI_SUCCESS);
  closed.Close();
  machine.RunFor(400);
  // Numbers 4 and 5 must be absent. Both would have been due within the 400 ms, at 20 and 10.
  EXPECT_THAT(fired, ElementsAre(std::pair{2, 100}, std::pair{3, 200}, std::pair{1, 300}));
}

TEST(MachineTest, NotificationsWaitForThePriorityToDropAndRunHighestFirst) {
  Machine machine;
  std::vector<int> order;
  Event low;
  Event high;
  // Both events join the group kTestGuid, so signalling one of them signals the other too. That is
  // how the high one runs although the test never signals it by name.
  EXPECT_EQ(low.Create([&] { order.push_back(1); }, TPL_CALLBACK, &kTestGuid), EFI_SUCCESS);
  EXPECT_EQ(high.Create([&] { order.push_back(2); }, TPL_NOTIFY, &kTestGuid), EFI_SUCCESS);
  {
    // At TPL_NOTIFY neither notification may run, as each needs a level above the current one.
    // They run when this guard leaves its scope, after the 0 is recorded.
    const RaisedPriority raised(TPL_NOTIFY);
    low.Signal();
    // A second signal while the notification is still pending adds no second run, so 1 appears
    // only once in the result.
    low.Signal();
    order.push_back(0);
  }
  EXPECT_THAT(order, ElementsAre(0, 2, 1));
}

TEST(MachineTest, EveryEndOfARunIsVisibleAndAPowerCycleDropsWhatItHeld) {
  Machine machine;
  // The baseline is taken before anything runs, so that the comparison after a power cycle covers
  // every field of Usage and not only the pool.
  const Usage fresh = machine.usage();
  const std::pair<std::function<void()>, RunState> endings[] = {
      {[] { ResetSystem(EfiResetWarm); }, RunState::kReset},
      {[] { hardware::WritePort<uint8_t>(0xCF9, 0x0E); }, RunState::kReset},
      {[] { hardware::Halt(); }, RunState::kHalted},
      {[&] {
         IgnoreStatus(machine.images().OperatingSystem()(nullptr, nullptr),
                      "the case is about the state that the image leaves the machine in");
       },
       RunState::kBooted},
      {[] { WaitForKey(); }, RunState::kRunning},
  };
  for (const auto& ending : endings) {
    // The buffer and the timer are still held when the run ends, because the function never gets
    // to leave its scope. The usage check below sees that 1 MiB, and PowerCycle must then drop
    // both without their destructors.
    machine.Start([&] {
      const auto held = Buffer::Allocate(kMiB);
      Event timer;
      EXPECT_EQ(timer.StartTimer(TimerPeriodic, kTimerMillisecond, [] {}), EFI_SUCCESS);
      ending.first();
      ADD_FAILURE() << "went on after the end";
    });
    // The limit of 100 ms matters only for the key wait, which nobody answers: it is the one case
    // that is still running here.
    EXPECT_EQ(machine.RunToEnd(100), ending.second);
    EXPECT_EQ(machine.usage().pool_bytes, kMiB);
    machine.PowerCycle();
    EXPECT_EQ(machine.usage(), fresh);
  }
}

TEST(MachineTest, CountsOnlyTheFirmwaresAllocationsAndItsStack) {
  Machine machine;
  // Allocated by the test outside Call, so this 1 MiB must not show in the peak of 1000 bytes
  // below.
  const ByteVector of_the_test(kMiB);
  machine.Call([] {
    // Writing to each byte of a volatile array makes the stack really 40 KiB deep, which gives the
    // lower bound of the check on DeepestStack.
    volatile uint8_t frame[40 * kKiB];
    for (auto& byte : frame) byte = 1;
    const auto buffer = Buffer::Allocate(1000);
    EXPECT_EQ(kFirst.Write(*buffer), EFI_SUCCESS);
  });
  EXPECT_EQ(machine.heap().peak_bytes(), 1000u);
  EXPECT_EQ(machine.heap().bytes(), 0u);
  EXPECT_THAT(machine.processor().DeepestStack(), testing::AllOf(testing::Gt(40 * kKiB), testing::Lt(64 * kKiB)));

  // Armed with 2, the fault lets one allocation pass, fails the second and is then spent, so the
  // third succeeds.
  machine.heap().allocation_fault().Arm(2);
  EXPECT_TRUE(Buffer::Allocate(10));
  EXPECT_EQ(Buffer::Allocate(10).status(), EFI_OUT_OF_RESOURCES);
  EXPECT_TRUE(Buffer::Allocate(10));
}

// A benchmark pauses the account while it times, and the account must be right once it resumes.
TEST(MachineTest, APausedAccountCountsNothingNewAndForgetsWhatWasFreed) {
  Machine machine;
  machine.AllowLeaks();
  std::unique_ptr<uint8_t[]> recorded;
  uint8_t* unrecorded = nullptr;
  void* pool = nullptr;
  machine.Call([&] { recorded = std::make_unique_for_overwrite<uint8_t[]>(1000); });
  ASSERT_EQ(machine.heap().bytes(), 1000u);
  machine.heap().Pause();
  machine.Call([&] {
    recorded.reset();
    unrecorded = new uint8_t[500];
    EXPECT_EQ(BootServices().AllocatePool(EfiBootServicesData, 200, &pool), EFI_SUCCESS);
  });
  machine.heap().Resume();
  // The 1000 bytes freed during the pause are gone from the account and the 500 new ones never
  // entered it. The pool block is counted in spite of the pause, which leaves 200.
  EXPECT_EQ(machine.heap().bytes(), 200u);
  machine.Call([&] {
    // Freeing a block that was never recorded must not lower the account. Only the 200 bytes of
    // the pool block may go.
    delete[] unrecorded;
    EXPECT_EQ(BootServices().FreePool(pool), EFI_SUCCESS);
  });
  EXPECT_EQ(machine.heap().bytes(), 0u);
}

TEST(MachineTest, VariablesKeepTheirRulesThroughFaultsAndAPowerCut) {
  Machine machine;
  const Variable locked{u"Locked", kTestGuid};
  machine.variables().Protect(locked);
  EXPECT_EQ(locked.WriteAs(1), EFI_WRITE_PROTECTED);
  // Drops the refused write above, so that the log size checked at the end covers only the writes
  // inside Call.
  machine.variables().ClearLog();
  machine.variables().write_fault().Arm(3);
  machine.variables().power_cut().Arm(5);
  // The writes count from 1, refused ones included. The third meets the write fault, so kFirst
  // keeps 2. The fourth is refused for changing the attributes of an existing variable. The fifth
  // is stored and then the power goes, so the sixth never runs and kSecond keeps 5.
  const RunState end = machine.Call([] {
    IgnoreStatus(kPassing.WriteAs<uint8_t>(1), "the test looks at what the power cut leaves in the store");
    IgnoreStatus(kFirst.WriteAs<uint8_t>(2), "the test looks at what the power cut leaves in the store");
    EXPECT_EQ(kFirst.WriteAs<uint8_t>(3), EFI_DEVICE_ERROR);
    EXPECT_EQ((Variable{kFirst.name, kTestGuid, kVolatile}.WriteAs<uint8_t>(4)), EFI_INVALID_PARAMETER);
    IgnoreStatus(kSecond.WriteAs<uint8_t>(5), "the test looks at what the power cut leaves in the store");
    IgnoreStatus(kSecond.WriteAs<uint8_t>(6), "the test looks at what the power cut leaves in the store");
  });
  EXPECT_EQ(end, RunState::kPowerCut);
  machine.PowerCycle();
  EXPECT_EQ(machine.variables().log().size(), 5u);
  EXPECT_FALSE(kPassing.Exists());
  EXPECT_EQ(kFirst.ReadAs<uint8_t>(), 2);
  EXPECT_EQ(kSecond.ReadAs<uint8_t>(), 5);
  // Only kFirst and kSecond remain: kPassing was volatile and the locked variable was never
  // written.
  EXPECT_EQ(ListVariables().size(), 2u);
}

TEST(MachineTest, AWatcherSeesEachNewInstanceOnce) {
  Machine machine;
  std::vector<EFI_HANDLE> seen;
  Event watch;
  // The callback loops until NextArrival returns null, so it also copes with several arrivals
  // behind one notification.
  EXPECT_EQ(watch.WatchProtocol(kTestGuid,
                                [&] {
                                  while (EFI_HANDLE handle = watch.NextArrival()) seen.push_back(handle);
                                }),
            EFI_SUCCESS);
  EFI_HANDLE first = machine.handles().Install(nullptr, kTestGuid, nullptr);
  EFI_HANDLE second = nullptr;
  int interface = 0;
  // The null handle asks for a new one. It gets two protocols, so it still exists after kTestGuid
  // is removed from it below.
  EXPECT_EQ(
      BootServices().InstallMultipleProtocolInterfaces(&second, &kTestGuid, &interface, &kZeroGuid, nullptr, nullptr),
      EFI_SUCCESS);
  EXPECT_THAT(seen, ElementsAre(first, second));
  EXPECT_EQ(HandleProtocol<int>(second, kTestGuid), &interface);
  EXPECT_EQ(BootServices().UninstallMultipleProtocolInterfaces(second, &kTestGuid, &interface, nullptr), EFI_SUCCESS);
  EXPECT_THAT(LocateHandles(kTestGuid), ElementsAre(first));
}

TEST(MachineTest, MisuseFailsTheTest) {
  // Each case pairs a misuse with a part of the message it must cause. The functions capture
  // nothing, so they convert to plain function pointers.
  const std::pair<void (*)(Machine&), const char*> misuses[] = {
      {[](Machine&) {
         void* block = nullptr;
         IgnoreStatus(BootServices().AllocatePool(EfiBootServicesData, 8, &block),
                      "the case is about what the machine finds left at its end");
       },
       "leaked 1 block"},
      {[](Machine&) {
         EFI_EVENT event = nullptr;
         IgnoreStatus(BootServices().CreateEvent(EVT_TIMER, 0, nullptr, nullptr, &event),
                      "the case is about what the machine finds left at its end");
       },
       "leaked 1 event"},
      {[](Machine& machine) {
         machine.AddDisk(Bus::kUsb);
         auto* volume = LocateProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
         EFI_FILE_PROTOCOL* root = nullptr;
         IgnoreStatus(volume->OpenVolume(volume, &root), "the case is about what the machine finds left at its end");
       },
       "leaked 1 open file"},
      {[](Machine& machine) {
         IgnoreStatus(BootServices().FreePool(&machine), "the case is about what the machine finds left at its end");
       },
       "not allocated"},
      {[](Machine&) {
         // The guard restores the priority before the case ends, so the forbidden call is its only
         // failure.
         const RaisedPriority raised(TPL_NOTIFY);
         IgnoreStatus(kFirst.WriteAs(1), "the case is about what the machine finds left at its end");
       },
       "SetVariable was called at the forbidden priority"},
      {[](Machine&) { BootServices().RaiseTPL(TPL_CALLBACK); }, "left raised"},
      {[](Machine& machine) { machine.Call([] { WaitForKey(); }, 50); }, "has not returned"},
  };
  for (const auto& misuse : misuses) {
    // The Machine lives inside the checked statement, so failures from its destructor are caught
    // too. The macro wants exactly one failure, so a case must not cause a second.
    EXPECT_NONFATAL_FAILURE(
        {
          Machine machine;
          misuse.first(machine);
        },
        misuse.second);
  }
}

}  // namespace
}  // namespace vantrel::sim
