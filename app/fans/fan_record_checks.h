// The checks that the stored fan records pass before setup reads them.
#pragma once

#include "platform/fans/fan_settings.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// Whether setup could have stored it: each choice among its options, each value in the range that its question allows,
// and a curve whose temperatures and duties rise.
bool IsSoundFanRecord(const FAN_SETTINGS& settings);
// Every curve rises, also when it is made earlier or later.
bool AreSoundFactoryCurves(const FACTORY_FAN_CURVES& curves);

// Puts the defaults in place of each record of the working copy that fails, and reports it: damage would otherwise
// show every reading as a warning, or draw a curve that falls. Returns how many were replaced.
size_t RepairFanRecords(engine::Engine& engine);

}  // namespace vantrel::app
