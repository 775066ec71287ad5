// A start in which an allocation fails, each in turn, up to setup.
#include "tests/boot/booting_test.h"

namespace vantrel::boot {
namespace {

using StartFaultsTest = BootingTest;

// What the user set stays, even when it could not be read: options that were not read keep their places in the orders,
// and the time-out is not replaced by the default.
TEST_F(StartFaultsTest, AFailedAllocationChangesNoStoredOrderOrTimeOut) {
  for (const uint16_t number : {1, 2, 3}) AddProgram(number);
  SetOrder({3, 1, 2});
  machine().variables().SetAs<uint16_t>(kTimeout, 1);
  Start();
  const auto order = machine().variables().Get(engine::kBootOrder);
  ASSERT_TRUE(order);
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    ASSERT_EQ(RestartBoard(), EFI_SUCCESS);
    driver().engine.ui = &ui_;
    machine().heap().allocation_fault().Arm(n);
    StartBootPhase();
    EXPECT_TRUE(machine().RunUntil([&] { return !events_.empty(); }, 2 * kSetupMs));
    const bool struck = machine().heap().allocation_fault().struck();
    machine().heap().allocation_fault().Disarm();
    if (!struck) break;
    EXPECT_EQ(machine().variables().Get(engine::kBootOrder), order);
    EXPECT_EQ(kTimeout.ReadAs<uint16_t>(), 1);
    events_.clear();
  }
}

}  // namespace
}  // namespace vantrel::boot
