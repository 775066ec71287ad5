/*
 * Keeps four things in step: the fan settings in the working copy, the curve records built from
 * them, the published copy of the records in use, and the chip. Building goes from the cached
 * variables to the records and the published data. Applying goes the other way, writing one fan's
 * choice into the cached bytes and programming its curve at once. `programmed_` remembers the
 * setting bytes the chip was last given, so that FollowFanSettings can tell whether it has work to
 * do.
 */
#include "app/fans/fan_control.h"

#include <algorithm>

#include "platform/fans/fan_registers.h"
#include "platform/fans/fan_units.h"
#include "platform/protocols/board_readings.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

using AllFanSettings = std::array<FAN_SETTINGS, kFanCount>;

// The working copy's own bytes. One that is too short counts as missing.
template <typename T>
T* FindCached(const Variable& variable) {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  void* value = nullptr;
  size_t size = 0;
  if (!services || EFI_ERROR(services->FindCachedVariable(variable.name, &variable.guid, &value, &size)))
    return nullptr;
  // A longer variable is accepted and viewed through its first bytes, so the fan settings must
  // stay at the start of kVentora. Writing through the pointer changes the working copy.
  return size >= sizeof(T) ? static_cast<T*>(value) : nullptr;
}

// Points 1 and 2 are stored separately for DC and PWM, while point 3 is shared by both. Duties are
// stored as percentages. With a least duty of 60, a Y[1] of 40 is raised to 60 before conversion,
// but a Y[3] of 50 becomes kFullScale.
void StoreManualCurve(FAN_SETTINGS& settings, const FAN_CURVE& points, size_t which, int least_duty) {
  settings.LowerTemperature[which] = points.X[1];
  settings.MiddleTemperature[which] = points.X[2];
  settings.UpperTemperature = std::min(points.X[3], kHighestFanTemperature);
  settings.LowerDuty[which] = PercentOfDuty(std::max(points.Y[1], least_duty));
  settings.MiddleDuty[which] = PercentOfDuty(points.Y[2]);
  settings.UpperDuty = points.Y[3] < least_duty ? kFullScale : std::min(PercentOfDuty(points.Y[3]), kFullScale);
}

}  // namespace

FanControl::FanControl() : programmed_(WorkingSettings()) { BuildFanCurveRecords(); }

FanControl::SettingsBytes FanControl::WorkingSettings() const {
  const auto* all_settings = FindCached<SettingsBytes>(kVentora);
  // A missing variable reads as zeros, so if it is missing at both times the comparison in
  // FollowFanSettings finds no change.
  return all_settings ? *all_settings : SettingsBytes{};
}

void FanControl::BuildFanCurveRecords() {
  const auto* all_settings = FindCached<AllFanSettings>(kVentora);
  const auto* factory = FindCached<FACTORY_FAN_CURVES>(kVentoraConfig);
  records_.Build(all_settings ? all_settings->data() : nullptr, factory);
  for (size_t fan = 0; fan < kFanCount; ++fan) published_.Fans[fan] = records_.InUse(fan);
  // Anew each time, which tells the drivers that watch for it.
  IgnoreStatus(installed_.Install(nullptr, &published_),
               "the drivers that watch for it then read the fans at the next change");
}

void FanControl::SelectFanMode(size_t fan, FanCurveKind kind) {
  // Every kind but kDc takes the PWM record. This changes only the published copy; the working
  // copy learns of the mode in ApplyFanSettings.
  published_.Fans[fan] = records_.both[fan][kind == FanCurveKind::kDc ? kDcRecord : kPwmRecord];
  if (HasModeChoice(fan) && kind != FanCurveKind::kFixedMode) SetFanOutputMode(fan, kind);
}

void FanControl::ApplyFanSettings(size_t fan, FanProfile profile, const FAN_CURVE& points, FanCurveKind kind,
                                  bool fan_stop) {
  auto* all_settings = FindCached<AllFanSettings>(kVentora);
  if (!all_settings) return;
  FAN_SETTINGS& settings = (*all_settings)[fan];
  const size_t which = kind == FanCurveKind::kDc ? kDcRecord : kPwmRecord;
  const bool may_stop = HasModeChoice(fan) && which == kDcRecord;
  FAN_CURVE_RECORD& record = records_.both[fan][which];
  FAN_CURVE_RECORD& published = published_.Fans[fan];
  if (!HasModeChoice(fan)) records_.both[fan][kPwmRecord].CurveKind = FanCurveKind::kPwm;

  published.Profile = profile;
  if (profile == FanProfile::kFullSpeed) {
    // The stored profile is left alone here, so the settings still name the one used before full
    // speed.
    settings.Mode = FanControlMode::kOff;
  } else {
    settings.Mode = which == kDcRecord ? FanControlMode::kDc : FanControlMode::kPwm;
    settings.Profile = static_cast<uint8_t>(profile);
  }
  if (profile == FanProfile::kManual) {
    if (may_stop) settings.FanStop = published.FanStopEnabled = record.FanStopEnabled = fan_stop;
    // The record and the published data are separate copies, so both take the points:
    // SelectFanMode would otherwise bring back the old ones.
    record.Manual = published.Manual = points;
    StoreManualCurve(settings, points, which, static_cast<int>(published.MinimumDuty));
  }
  WriteFanCurve(fan, record, profile, may_stop && fan_stop);
  // The chip now has these settings, so the next FollowFanSettings does not program them again.
  programmed_ = WorkingSettings();
}

void FanControl::ProgramFans() {
  BuildFanCurveRecords();
  records_.Program();
  programmed_ = WorkingSettings();
}

void FanControl::FollowFanSettings() {
  if (WorkingSettings() != programmed_) ProgramFans();
}

}  // namespace vantrel::app
