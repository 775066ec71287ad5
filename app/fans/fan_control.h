#pragma once

#include "app/fans/fan_variables.h"
#include "platform/protocol.h"
#include "platform/protocols/fan_curve_data.h"

namespace vantrel::app {

class Session;

// The curves of the fans, which count from 0: built from the working copy, published, changed and programmed.
class FanControl {
 public:
  FanControl();
  explicit FanControl(Session& session) : FanControl() {}
  FanControl(const FanControl&) = delete;
  FanControl& operator=(const FanControl&) = delete;

  // The processor's fan is always driven as PWM, and never stops.
  static constexpr bool HasModeChoice(size_t fan) { return fan != 0; }

  // The one in use.
  const FAN_CURVE_RECORD& record(size_t fan) const { return published_.Fans[fan]; }

  // Without the variables, all fans read as running at full speed.
  void BuildFanCurveRecords();
  // Puts the record of that kind into use, and switches the fan's output.
  void SelectFanMode(size_t fan, FanCurveKind kind);
  // Into the working copy, and at once into the chip. `points` and `fan_stop` count in the manual profile only.
  void ApplyFanSettings(size_t fan, FanProfile profile, const FAN_CURVE& points, FanCurveKind kind, bool fan_stop);

 private:
  // For each fan the PWM record, then the DC record.
  std::array<std::array<FAN_CURVE_RECORD, 2>, kFanCount> records_{};
  FAN_CURVE_DATA_PROTOCOL published_{};
  InstalledProtocol installed_;
};

// Keeps the temperatures of a manual curve apart, and below the highest that may be chosen.
void ClampManualCurve(FAN_CURVE& curve, int start_temperature);

}  // namespace vantrel::app
