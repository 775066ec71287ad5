// The variables that hold the fans' settings. Where there are two of a kind, the first is for PWM and the second for
// DC.
#pragma once

#include <array>

#include "platform/variable.h"

namespace vantrel {

inline constexpr size_t kFanCount = 3;

enum class FanControlMode : uint8_t { kOff, kAutomatic, kDc, kPwm };

// Duties are in per cent.
struct FAN_SETTINGS {
  FanControlMode Mode;
  uint8_t Profile;
  uint8_t Reserved2[2];
  uint8_t LowSpeedLimit;
  uint8_t UpperTemperature;
  uint8_t UpperDuty;
  uint8_t MiddleTemperature[2];
  uint8_t MiddleDuty[2];
  uint8_t LowerTemperature[2];
  uint8_t LowerDuty[2];
  uint8_t FanStop;
  uint8_t Reserved16[2];
};
static_assert(sizeof(FAN_SETTINGS) == 18 && offsetof(FAN_SETTINGS, FanStop) == 15);

struct FACTORY_FAN_CURVES {
  struct Curve {
    uint8_t Temperatures[5];
    uint8_t Duties[4];
  };

  Curve Standard[kFanCount][2];
  uint8_t EarlierBy[2][5];
  uint8_t LaterBy[2][5];
};
static_assert(sizeof(FACTORY_FAN_CURVES) == 74 && offsetof(FACTORY_FAN_CURVES, LaterBy) == 64);

// Which of a fan's two records its calibration is for.
enum class FanCalibration : uint32_t { kDc = 1, kPwm = 2 };

inline constexpr EFI_GUID kFanSettingsGuid = MakeGuid("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9");
inline constexpr Variable kVentora{u"Ventora", kFanSettingsGuid};
inline constexpr Variable kVentoraConfig{u"VentoraConfig", kFanSettingsGuid};
inline constexpr Variable kFanCalibrateFlag{u"FanCalibrateFlag", kFanSettingsGuid};
// Each fan's least duty, in per cent.
inline constexpr Variable kFanCalibrateData{u"FanCalibrateData", MakeGuid("948343AC-A700-4FAB-91C1-AC27C16A0CC3")};
// The fans' types as they were detected; 1 is DC.
inline constexpr Variable kSetupHwmFeatures{u"SetupHWMFeatures", kFanSettingsGuid};
using HwmFeatures = std::array<uint8_t, 7>;
inline constexpr size_t kFanTypeOffsets[kFanCount] = {0, 2, 3};

// Installed to ask the board to calibrate its fans.
inline constexpr EFI_GUID FAN_OPTIMIZE_REQUEST_GUID = MakeGuid("5E0B9C34-7A61-4D82-B3F7-C91A26D4E805");

}  // namespace vantrel
