#include "boot/platform_hooks/console_ready.h"

#include <gtest/gtest.h>

#include "platform/uefi/text_input.h"
#include "tests/simulator/machine.h"

namespace vantrel::boot {
namespace {

TEST(ConsoleReady, TheGroupHearsOnceAConsoleInputIsThereAndNotFromItsLaterArrivals) {
  sim::Machine machine;
  int signals = 0;
  Event group;
  ConsoleReady ready;
  machine.Call([&] { EXPECT_EQ(group.Create([&] { ++signals; }, TPL_CALLBACK, &CONSOLE_IN_READY_GUID), EFI_SUCCESS); });
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = std::exchange(SystemTable().ConIn, nullptr);
  const auto arrive = [&] {
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(BootServices().InstallProtocolInterface(&handle, &EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid,
                                                      EFI_NATIVE_INTERFACE, input),
              EFI_SUCCESS);
  };

  machine.Call([&] {
    ready.SignalConsoleReady();
    ready.SignalConsoleReady();
    arrive();
  });
  EXPECT_EQ(signals, 0) << "an input that the system table does not name yet is no console";
  SystemTable().ConIn = input;
  machine.Call(arrive);
  EXPECT_EQ(signals, 1);
  machine.Call(arrive);
  EXPECT_EQ(signals, 1);
  machine.Call([&] { ready.SignalConsoleReady(); });
  EXPECT_EQ(signals, 2) << "with a console input, at once";
  machine.Call([&] { group.Close(); });
}

}  // namespace
}  // namespace vantrel::boot
