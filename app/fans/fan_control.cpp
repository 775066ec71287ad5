#include "app/fans/fan_control.h"

#include <algorithm>

#include "app/fans/fan_registers.h"
#include "app/fans/fan_units.h"
#include "platform/protocols/board_readings.h"
#include "platform/protocols/setup_services.h"

namespace vantrel::app {
namespace {

constexpr size_t kPwm = 0;
constexpr size_t kDc = 1;
constexpr uint32_t kFirstFanId = 14;
constexpr uint32_t kLeastDuty[] = {51, 153};
constexpr int kHighestTemperature = 75;
constexpr int kTemperatureGap = 5;
constexpr uint16_t kTemperatureOffsetRegister = 0x8290;
constexpr FAN_CURVE kFullSpeed{{0, 100, 100, 100, 100}, {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

using AllFanSettings = std::array<FAN_SETTINGS, kFanCount>;

// The working copy's own bytes. One that is too short counts as missing.
template <typename T>
T* FindCached(const Variable& variable) {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  void* value = nullptr;
  size_t size = 0;
  if (!services || EFI_ERROR(services->FindCachedVariable(variable.name, &variable.guid, &value, &size)))
    return nullptr;
  return size >= sizeof(T) ? static_cast<T*>(value) : nullptr;
}

// By how much some processors report more than their real temperature.
int ProcessorTemperatureOffset() {
  auto* registers = LocateProtocol<BOARD_REGISTER_PROTOCOL>();
  uint64_t presence = 0;
  uint8_t offset = 0;
  if (registers && !EFI_ERROR(registers->CheckReady(registers, &presence))) {
    registers->Read(registers, kTemperatureOffsetRegister, &offset);
  }
  return offset;
}

size_t RecordInUse(size_t fan, FanControlMode mode) {
  if (mode > FanControlMode::kAutomatic) return mode == FanControlMode::kDc ? kDc : kPwm;
  return kSetupHwmFeatures.ReadAs<HwmFeatures>().value_or(HwmFeatures{})[kFanTypeOffsets[fan]] == 1 ? kDc : kPwm;
}

uint32_t LeastDuty(size_t fan, size_t which) {
  const auto flags = kFanCalibrateFlag.ReadAs<std::array<FanCalibration, kFanCount>>();
  const auto percents = kFanCalibrateData.ReadAs<std::array<uint8_t, kFanCount>>();
  const FanCalibration wanted = which == kDc ? FanCalibration::kDc : FanCalibration::kPwm;
  if (!flags || !percents || (*flags)[fan] != wanted) return kLeastDuty[which];
  return DutyOfPercent(std::min<int>((*percents)[fan], kFullScale));
}

FAN_CURVE Shifted(FAN_CURVE curve, std::span<const uint8_t> degrees, int direction) {
  for (size_t i = 0; i < FAN_CURVE::kPoints; ++i) curve.X[i] = std::max(curve.X[i] + direction * degrees[i], 0);
  return curve;
}

void FillPresets(FAN_CURVE_RECORD& record, const FACTORY_FAN_CURVES& factory, size_t fan, size_t which) {
  FAN_CURVE standard = kFullSpeed;
  std::ranges::copy(factory.Standard[fan][which].Temperatures, standard.X.begin());
  std::ranges::copy(factory.Standard[fan][which].Duties, standard.Y.begin());
  if (!FanControl::HasModeChoice(fan)) {
    const int offset = ProcessorTemperatureOffset();
    standard.X[1] -= offset;
    if (which == kPwm) standard.X[2] -= offset;
  }
  record.Standard = standard;
  record.Earlier = Shifted(standard, factory.EarlierBy[which], -1);
  record.Later = Shifted(standard, factory.LaterBy[which], 1);
}

void FillManualCurve(FAN_CURVE_RECORD& record, const FAN_SETTINGS& settings, size_t which) {
  const auto duty = [](int percent) { return DutyOfPercent(std::min(percent, kFullScale)); };
  record.Manual = {{0, settings.LowerTemperature[which], settings.MiddleTemperature[which], settings.UpperTemperature,
                    kHighestTemperature},
                   {static_cast<int32_t>(record.MinimumDuty), duty(settings.LowerDuty[which]),
                    duty(settings.MiddleDuty[which]), duty(settings.UpperDuty), kFullDuty}};
  ClampManualCurve(record.Manual, static_cast<int>(record.StartTemperature));
}

void StoreManualCurve(FAN_SETTINGS& settings, const FAN_CURVE& points, size_t which, int least_duty) {
  settings.LowerTemperature[which] = points.X[1];
  settings.MiddleTemperature[which] = points.X[2];
  settings.UpperTemperature = std::min(points.X[3], kHighestTemperature);
  settings.LowerDuty[which] = PercentOfDuty(std::max(points.Y[1], least_duty));
  settings.MiddleDuty[which] = PercentOfDuty(points.Y[2]);
  settings.UpperDuty = points.Y[3] < least_duty ? kFullScale : std::min(PercentOfDuty(points.Y[3]), kFullScale);
}

}  // namespace

void ClampManualCurve(FAN_CURVE& curve, int start_temperature) {
  auto& degrees = curve.X;
  degrees[0] = start_temperature;
  for (int i = 1; i < std::ssize(degrees); ++i) {
    degrees[i] = std::max(degrees[i], start_temperature + kTemperatureGap * (i - 1));
  }
  degrees[4] = std::min(degrees[4], kHighestTemperature);
  degrees[3] = std::min(degrees[3], degrees[4]);
  degrees[2] = std::min(degrees[2], degrees[3] - kTemperatureGap);
  degrees[1] = std::min(degrees[1], degrees[2] - kTemperatureGap);
}

FanControl::FanControl() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    for (const size_t which : {kPwm, kDc}) {
      records_[fan][which] = {.FanId = static_cast<uint32_t>(kFirstFanId + fan),
                              .CurveKind = which == kDc ? FanCurveKind::kDc : FanCurveKind::kPwm,
                              .FanStopSupported = which == kDc && HasModeChoice(fan),
                              .FullSpeed = kFullSpeed,
                              .MinimumDuty = kLeastDuty[which]};
    }
  }
  BuildFanCurveRecords();
}

void FanControl::BuildFanCurveRecords() {
  const auto* all_settings = FindCached<AllFanSettings>(kVentora);
  const auto* factory = FindCached<FACTORY_FAN_CURVES>(kVentoraConfig);
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FAN_SETTINGS settings = all_settings && factory ? (*all_settings)[fan] : FAN_SETTINGS{};
    const size_t in_use = RecordInUse(fan, settings.Mode);
    records_[fan][in_use].MinimumDuty = LeastDuty(fan, in_use);
    for (const size_t which : {kPwm, kDc}) {
      FAN_CURVE_RECORD& record = records_[fan][which];
      record.Profile = settings.Mode == FanControlMode::kOff ? FanProfile::kFullSpeed : FanProfile{settings.Profile};
      if (!HasModeChoice(fan)) record.CurveKind = FanCurveKind::kFixedMode;
      record.FanStopEnabled = record.FanStopSupported ? settings.FanStop : 0;
      if (factory) FillPresets(record, *factory, fan, which);
      FillManualCurve(record, settings, which);
    }
    published_.Fans[fan] = records_[fan][in_use];
  }
  // Anew each time, which tells the drivers that watch for it.
  installed_.Install(nullptr, &published_);
}

void FanControl::SelectFanMode(size_t fan, FanCurveKind kind) {
  published_.Fans[fan] = records_[fan][kind == FanCurveKind::kDc ? kDc : kPwm];
  if (HasModeChoice(fan) && kind != FanCurveKind::kFixedMode) SetFanOutputMode(fan, kind);
}

void FanControl::ApplyFanSettings(size_t fan, FanProfile profile, const FAN_CURVE& points, FanCurveKind kind,
                                  bool fan_stop) {
  auto* all_settings = FindCached<AllFanSettings>(kVentora);
  if (!all_settings) return;
  FAN_SETTINGS& settings = (*all_settings)[fan];
  const size_t which = kind == FanCurveKind::kDc ? kDc : kPwm;
  const bool may_stop = HasModeChoice(fan) && which == kDc;
  FAN_CURVE_RECORD& record = records_[fan][which];
  FAN_CURVE_RECORD& published = published_.Fans[fan];
  if (!HasModeChoice(fan)) records_[fan][kPwm].CurveKind = FanCurveKind::kPwm;

  published.Profile = profile;
  if (profile == FanProfile::kFullSpeed) {
    settings.Mode = FanControlMode::kOff;
  } else {
    settings.Mode = which == kDc ? FanControlMode::kDc : FanControlMode::kPwm;
    settings.Profile = static_cast<uint8_t>(profile);
  }
  if (profile == FanProfile::kManual) {
    if (may_stop) settings.FanStop = published.FanStopEnabled = record.FanStopEnabled = fan_stop;
    record.Manual = published.Manual = points;
    StoreManualCurve(settings, points, which, static_cast<int>(published.MinimumDuty));
  }
  WriteFanCurve(fan, record, profile, may_stop && fan_stop);
}

}  // namespace vantrel::app
