// The numbers that the board's services report. What cannot be read is 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fans/fan_settings.h"

namespace vantrel::app {

enum class BoardValue : uint8_t {
  kProcessorMhz,
  kBaseClockTenthsOfMhz,
  kRatioThousandths,
  kCoreMillivolts,
  kCpuDegrees,
  kBoardDegrees,
  kMemoryMhz,
  kMemoryMillivolts,
  kMemoryMegabytes,
  kRail12Millivolts,
  kRail5Millivolts,
  kRail3Millivolts,
};

int64_t GetBoardValue(BoardValue value);
int64_t GetFanRpm(size_t fan);

// Tells the processor generations apart, whose registers differ.
uint8_t ReadBoardVariant();
bool IsCpuSignature800F80();

// Clears the board's flag in the extended CMOS bank before the reset that ends setup.
void ClearCmosFlagHook();

}  // namespace vantrel::app
