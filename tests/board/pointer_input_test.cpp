/*
 * Feeds moves, buttons and wheel steps into the pointer input and reads them back through its
 * protocol, only after many have piled up. Moves may merge, but button changes and wheel steps
 * must all arrive, in order.
 */
#include "board/pointer_input.h"

#include <gtest/gtest.h>

#include "tests/simulator/machine.h"

namespace vantrel::board {
namespace {

using enum PointerCode;
using Readings = std::vector<std::pair<uint32_t, PointerCode>>;

Readings Drain(POINTER_INPUT_PROTOCOL* pointer) {
  Readings readings;
  // Poll comes first in each pass, since it decides whether there is a reading to fetch; any
  // status but success ends the loop.
  while (pointer->Poll(pointer) == EFI_SUCCESS) {
    auto& [x, code] = readings.emplace_back();
    uint32_t unused = 0;
    EXPECT_EQ(pointer->GetPosition(pointer, &x, &unused, &unused), EFI_SUCCESS);
    EXPECT_EQ(pointer->GetEvent(pointer, &code), EFI_SUCCESS);
  }
  return readings;
}

TEST(PointerInput, ASlowReaderMissesMovesButNoClickOrWheelStep) {
  sim::Machine machine;
  PointerInput input;
  auto* pointer = LocateProtocol<POINTER_INPUT_PROTOCOL>();
  EXPECT_EQ(pointer->SetRange(pointer, 0, 0, 100, 100), EFI_SUCCESS);
  // Moves 1, 2 and 3 leave no reading of their own: the first one read is already at 4, with no
  // button, ahead of the press there.
  for (const int x : {1, 2, 3}) input.Report({x, 0}, kNone);
  for (const PointerCode button : {kLeftButton, kNone, kLeftButton}) input.Report({4, 0}, button);
  // 500 is past the range and reads as 99. The move arrives with the button still down, then the
  // release at the same place.
  input.Report({500, 0}, kNone);
  input.ReportWheel(kWheelUp);
  input.ReportWheel(kWheelUp);
  EXPECT_EQ(Drain(pointer), (Readings{{4, kNone},
                                      {4, kLeftButton},
                                      {4, kNone},
                                      {4, kLeftButton},
                                      {99, kLeftButton},
                                      {99, kNone},
                                      {99, kWheelUp},
                                      {99, kNone},
                                      {99, kWheelUp},
                                      {99, kNone}}));

  // However many steps pile up, the last reading must not leave the wheel turning.
  for (int step = 0; step < 500; ++step) input.ReportWheel(kWheelDown);
  EXPECT_EQ(Drain(pointer).back().second, kNone);

  EXPECT_EQ(pointer->Stop(pointer), EFI_SUCCESS);
  // Reported while stopped, so it must not turn up after the restart.
  input.Report({7, 0}, kLeftButton);
  EXPECT_EQ(pointer->Start(pointer), EFI_SUCCESS);
  EXPECT_EQ(Drain(pointer), Readings{});
}

}  // namespace
}  // namespace vantrel::board
