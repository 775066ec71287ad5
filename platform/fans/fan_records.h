// The records that the fans' curves are built into from their settings, and how the hardware monitor gets them.
// Setup builds them from its working copy; the board, at each start, from the stored variables.
#pragma once

#include <array>

#include "platform/fans/fan_settings.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel {

inline constexpr size_t kPwmRecord = 0;
inline constexpr size_t kDcRecord = 1;
// Of a manual curve.
inline constexpr int kHighestFanTemperature = 75;

// The processor's fan is always driven as PWM, and never stops.
constexpr bool FanHasModeChoice(size_t fan) { return fan != 0; }

struct FanRecords {
  FanRecords();

  const FAN_CURVE_RECORD& InUse(size_t fan) const { return both[fan][in_use[fan]]; }

  // Without the settings or the factory curves, every fan reads as running at full speed.
  void Build(const FAN_SETTINGS* settings, const FACTORY_FAN_CURVES* factory);
  // Each fan as setup's Apply writes it: its output mode, then the curve of the record in use.
  void Program();

  // For each fan the PWM record, then the DC record.
  std::array<std::array<FAN_CURVE_RECORD, 2>, kFanCount> both{};
  std::array<size_t, kFanCount> in_use{};
};

// Keeps the temperatures of a manual curve apart, and below the highest that may be chosen.
void ClampManualCurve(FAN_CURVE& curve, int start_temperature);

}  // namespace vantrel
