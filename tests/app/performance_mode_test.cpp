#include "app/board/performance_mode.h"

#include <gtest/gtest.h>

#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "tests/simulator/machine.h"

namespace vantrel::app {
namespace {

using enum PerformanceMode;

uint8_t board_variant = 0;

EFI_STATUS EFIAPI ReadVariant(BOARD_REGISTER_PROTOCOL*, uint16_t, uint8_t* value) {
  *value = board_variant;
  return EFI_SUCCESS;
}

// Some processors and board variants cannot save power, and the choice leaves that mode out.
TEST(PerformanceModes, TheChoiceGoesRoundTheModesThatTheBoardHas) {
  const struct {
    uint8_t variant;
    uint32_t signature;
    PerformanceMode after_optimal;
    PerformanceMode before_normal;
  } cases[] = {
      {0, 0x800F11, kPowerSaving, kPowerSaving},
      {0x13, 0x800F11, kNormal, kOptimal},  // Only the low four bits name the variant.
      {5, 0x800F11, kNormal, kOptimal},
      {6, 0x800F11, kPowerSaving, kPowerSaving},
      {0, 0x800F82, kNormal, kOptimal},
  };
  for (const auto& [variant, signature, after_optimal, before_normal] : cases) {
    sim::Machine machine;
    board_variant = variant;
    BOARD_REGISTER_PROTOCOL registers{.Read = ReadVariant};
    InstalledProtocol installed;
    ASSERT_EQ(installed.Install(nullptr, BOARD_REGISTER_PROTOCOL::kGuid, &registers), EFI_SUCCESS);
    machine.chipset().SetCpuid(0x80000001, 0, {.Eax = signature});

    EXPECT_EQ(NextPerformanceMode(kOptimal), after_optimal) << int{variant};
    EXPECT_EQ(PreviousPerformanceMode(kNormal), before_normal) << int{variant};
    EXPECT_EQ(NextPerformanceMode(kNormal), kOptimal);
    EXPECT_EQ(PreviousPerformanceMode(kPowerSaving), kOptimal);
    // Customized is only ever shown: the choice moves on from it as from the last one.
    EXPECT_EQ(NextPerformanceMode(kCustomized), after_optimal);
  }
}

}  // namespace
}  // namespace vantrel::app
