#pragma once

#include "platform/fans/fan_records.h"
#include "platform/fans/fan_settings.h"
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

  static constexpr bool HasModeChoice(size_t fan) { return FanHasModeChoice(fan); }

  // The one in use.
  const FAN_CURVE_RECORD& record(size_t fan) const { return published_.Fans[fan]; }

  // Without the variables, all fans read as running at full speed.
  void BuildFanCurveRecords();
  // Puts the record of that kind into use, and switches the fan's output.
  void SelectFanMode(size_t fan, FanCurveKind kind);
  // Into the working copy, and at once into the chip. `points` and `fan_stop` count in the manual profile only.
  void ApplyFanSettings(size_t fan, FanProfile profile, const FAN_CURVE& points, FanCurveKind kind, bool fan_stop);

  // Builds the records anew and programs every fan from them, as Apply would.
  void ProgramFans();
  // The same, once the working copy's fan settings are no longer those that the chip was last given.
  void FollowFanSettings();

 private:
  using SettingsBytes = std::array<uint8_t, sizeof(FAN_SETTINGS) * kFanCount>;

  SettingsBytes WorkingSettings() const;

  FanRecords records_;
  FAN_CURVE_DATA_PROTOCOL published_{};
  InstalledProtocol installed_;
  // The board has programmed what was stored when setup started, and the working copy starts from that.
  SettingsBytes programmed_{};
};

}  // namespace vantrel::app
