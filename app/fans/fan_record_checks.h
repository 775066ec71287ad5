// The checks that the stored fan records pass before setup reads them.
#pragma once

#include "platform/fans/fan_settings.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// Whether setup could have stored it as the record of fan `fan`: at the place of each question of `forms`, the forms
// package that declares the store, a value that a question there offers; and a curve whose temperatures and duties
// rise.
bool IsSoundFanRecord(Bytes forms, size_t fan, const FAN_SETTINGS& settings);
// Every curve rises, also when it is made earlier or later.
bool AreSoundFactoryCurves(const FACTORY_FAN_CURVES& curves);

// Puts the defaults in place of each record of the working copy that fails, and reports it: damage would otherwise
// show every reading as a warning, or draw a curve that falls. Returns how many were replaced.
size_t RepairFanRecords(engine::Engine& engine);
// The same for the stores, at the start: the repaired fan settings are stored, so that the board programs the fans
// from sound records at the next start and the damage is told of once. The factory curves, which setup never writes,
// stay damaged in their store and are told of at each start.
size_t RepairStoredFanRecords(engine::Engine& engine);

}  // namespace vantrel::app
