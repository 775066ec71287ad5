#pragma once

#include <array>
#include <cstddef>

#include "platform/uefi/base.h"

namespace vantrel {

enum class FanProfile : uint32_t { kStandard, kSilent, kTurbo, kManual, kFullSpeed };

enum class FanCurveKind : uint32_t { kPwm, kDc, kFixedMode };

// As published, x is a temperature in degrees Celsius and y a duty from 0 to 255. A chart's copy holds pixels.
struct FAN_CURVE {
  static constexpr size_t kPoints = 5;

  bool operator==(const FAN_CURVE&) const = default;

  std::array<int32_t, kPoints> X;
  std::array<int32_t, kPoints> Y;
};

struct FAN_CURVE_RECORD {
  // Null for a value that is no profile.
  constexpr const FAN_CURVE* CurveOf(FanProfile profile) const {
    switch (profile) {
      case FanProfile::kStandard: return &Standard;
      case FanProfile::kSilent: return &Later;
      case FanProfile::kTurbo: return &Earlier;
      case FanProfile::kManual: return &Manual;
      case FanProfile::kFullSpeed: return &FullSpeed;
    }
    return nullptr;
  }

  uint32_t FanId;
  FanProfile Profile;
  FanCurveKind CurveKind;
  uint8_t FanStopSupported;
  uint8_t FanStopEnabled;
  uint16_t Reserved;
  FAN_CURVE Standard;
  FAN_CURVE Earlier;  // The standard duties at lower temperatures,
  FAN_CURVE Later;    // and at higher ones.
  FAN_CURVE FullSpeed;
  FAN_CURVE Manual;
  uint32_t StartTemperature;
  uint32_t MinimumDuty;
};
static_assert(sizeof(FAN_CURVE_RECORD) == 224);
static_assert(offsetof(FAN_CURVE_RECORD, FanStopEnabled) == 13 && offsetof(FAN_CURVE_RECORD, Standard) == 16);
static_assert(offsetof(FAN_CURVE_RECORD, Manual) == 176);

// The curves in use, for other drivers to read.
struct FAN_CURVE_DATA_PROTOCOL {
  static constexpr EFI_GUID kGuid{0x668A01C6, 0x3A88, 0x4C0A, {0x91, 0x52, 0xA1, 0xB8, 0x3F, 0xB8, 0x41, 0x96}};

  std::array<FAN_CURVE_RECORD, 3> Fans;
};
static_assert(sizeof(FAN_CURVE_DATA_PROTOCOL) == 672);

}  // namespace vantrel
