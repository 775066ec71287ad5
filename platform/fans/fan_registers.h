// Programs the hardware monitor and the fan outputs. Fans count from 0, and everything takes effect at once.
#pragma once

#include "platform/protocols/fan_curve_data.h"

namespace vantrel {

// The curve that a chart draws for the profile. Nothing without the board's register service.
void WriteFanCurve(size_t fan, const FAN_CURVE_RECORD& record, FanProfile profile, bool fan_stop);

// For the chassis fans.
void SetFanOutputMode(size_t fan, FanCurveKind kind);

}  // namespace vantrel
