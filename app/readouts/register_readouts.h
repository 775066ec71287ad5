// The values that the hardware is running with, shown beside the settings of memory timings and voltages.
#pragma once

#include <vector>

#include "platform/text.h"

namespace vantrel::app {

enum class Readout { kChannelA, kChannelB, kVoltage };

// Those of the setting with this prompt: one for each memory channel, a voltage, or none.
std::vector<Readout> ListReadouts(uint16_t prompt);
// Empty for a channel without memory, and for a register that does not answer.
Text GetRegisterReadoutText(uint16_t prompt, Readout readout);

}  // namespace vantrel::app
