#include "tests/simulator/machine.h"

#include <gtest/gtest.h>

#include "platform/hardware.h"

namespace vantrel::sim {
namespace {

TEST(MachineTest, Runs) {
  Machine machine;
  machine.Start([] {
    ByteVector v(100);
    BootServices().Stall(5000);
    ResetSystem(EfiResetWarm);
  });
  EXPECT_EQ(machine.RunFor(2), RunState::kRunning);
  EXPECT_EQ(machine.RunToEnd(), RunState::kReset);
  machine.PowerCycle();
  EXPECT_EQ(machine.Call([] { return 4; }), 4);
}

}  // namespace
}  // namespace vantrel::sim
