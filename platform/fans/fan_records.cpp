#include "platform/fans/fan_records.h"

#include <algorithm>
#include <span>

#include "platform/fans/fan_registers.h"
#include "platform/fans/fan_units.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/result.h"

namespace vantrel {
namespace {

constexpr uint32_t kFirstFanId = 14;
constexpr uint32_t kLeastDuty[] = {51, 153};
constexpr int kHighestTemperature = kHighestFanTemperature;
constexpr int kTemperatureGap = 5;
constexpr uint16_t kTemperatureOffsetRegister = 0x8290;
constexpr FAN_CURVE kFullSpeed{{0, 100, 100, 100, 100}, {kFullDuty, kFullDuty, kFullDuty, kFullDuty, kFullDuty}};

// By how much some processors report more than their real temperature.
int ProcessorTemperatureOffset() {
  auto* registers = LocateProtocol<BOARD_REGISTER_PROTOCOL>();
  uint64_t presence = 0;
  uint8_t offset = 0;
  if (registers && !EFI_ERROR(registers->CheckReady(registers, &presence))) {
    IgnoreStatus(registers->Read(registers, kTemperatureOffsetRegister, &offset),
                 "an offset that cannot be read is taken as none");
  }
  return offset;
}

size_t RecordInUse(size_t fan, FanControlMode mode) {
  if (mode > FanControlMode::kAutomatic) return mode == FanControlMode::kDc ? kDcRecord : kPwmRecord;
  return kSetupHwmFeatures.ReadAs<HwmFeatures>().value_or(HwmFeatures{})[kFanTypeOffsets[fan]] == 1 ? kDcRecord
                                                                                                    : kPwmRecord;
}

uint32_t LeastDuty(size_t fan, size_t which) {
  const auto flags = kFanCalibrateFlag.ReadAs<std::array<FanCalibration, kFanCount>>();
  const auto percents = kFanCalibrateData.ReadAs<std::array<uint8_t, kFanCount>>();
  const FanCalibration wanted = which == kDcRecord ? FanCalibration::kDc : FanCalibration::kPwm;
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
  if (!FanHasModeChoice(fan)) {
    const int offset = ProcessorTemperatureOffset();
    standard.X[1] -= offset;
    if (which == kPwmRecord) standard.X[2] -= offset;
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

FanRecords::FanRecords() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    for (const size_t which : {kPwmRecord, kDcRecord}) {
      both[fan][which] = {.FanId = static_cast<uint32_t>(kFirstFanId + fan),
                          .CurveKind = which == kDcRecord ? FanCurveKind::kDc : FanCurveKind::kPwm,
                          .FanStopSupported = which == kDcRecord && FanHasModeChoice(fan),
                          .FullSpeed = kFullSpeed,
                          .MinimumDuty = kLeastDuty[which]};
    }
  }
}

void FanRecords::Build(const FAN_SETTINGS* all_settings, const FACTORY_FAN_CURVES* factory) {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FAN_SETTINGS settings = all_settings && factory ? all_settings[fan] : FAN_SETTINGS{};
    in_use[fan] = RecordInUse(fan, settings.Mode);
    both[fan][in_use[fan]].MinimumDuty = LeastDuty(fan, in_use[fan]);
    for (const size_t which : {kPwmRecord, kDcRecord}) {
      FAN_CURVE_RECORD& record = both[fan][which];
      record.Profile = settings.Mode == FanControlMode::kOff ? FanProfile::kFullSpeed : FanProfile{settings.Profile};
      if (!FanHasModeChoice(fan)) record.CurveKind = FanCurveKind::kFixedMode;
      record.FanStopEnabled = record.FanStopSupported ? settings.FanStop : 0;
      if (factory) FillPresets(record, *factory, fan, which);
      FillManualCurve(record, settings, which);
    }
  }
}

void FanRecords::Program() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FAN_CURVE_RECORD& record = InUse(fan);
    if (!FanHasModeChoice(fan)) {
      // Apply drives this fan by its PWM record, with the three-segment curve.
      FAN_CURVE_RECORD& pwm = both[fan][kPwmRecord];
      pwm.CurveKind = FanCurveKind::kPwm;
      WriteFanCurve(fan, pwm, record.Profile, false);
      continue;
    }
    SetFanOutputMode(fan, record.CurveKind);
    WriteFanCurve(fan, record, record.Profile, record.FanStopEnabled != 0);
  }
}

}  // namespace vantrel
