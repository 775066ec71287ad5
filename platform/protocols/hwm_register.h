#pragma once

#include "platform/uefi/base.h"

// The registers of the hardware monitor, which runs the fans' curves by itself.
struct HWM_REGISTER_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6903637D-EDB3-4B98-A0C3-D4AC7E878BC3");

  void* Reserved[4];
  EFI_STATUS(EFIAPI* Read)(uint8_t bank, uint8_t index, uint8_t* value);
  EFI_STATUS(EFIAPI* Write)(uint8_t bank, uint8_t index, uint8_t value);
};
static_assert(sizeof(HWM_REGISTER_PROTOCOL) == 6 * 8);

// Where the registers of one fan are. Fans count from 0.
struct HwmFanRegisters {
  static constexpr uint8_t kBank = 0;
  static constexpr uint8_t kBreakBank = 2;
  static constexpr uint8_t kUpdate = 0x0A;
  static constexpr uint8_t kEnable = 0x80;
  // A slope counts eighths of a duty step for each degree.
  static constexpr int kSlopeUnits = 8;
  static constexpr uint8_t kSlopeMask = 0x7F;

  explicit constexpr HwmFanRegisters(size_t fan)
      : automatic(0x15 + fan), control(0x60 + 8 * fan), break_temperature(0x10 + 16 * fan) {}

  uint8_t automatic;
  // kEnable, or the temperature below which the fan stops.
  uint8_t control;
  uint8_t start_temperature = control + 1;
  uint8_t full_temperature = control + 2;
  uint8_t start_duty = control + 3;
  uint8_t slope = control + 4;
  uint8_t smoothing = control + 5;

  // In kBreakBank.
  uint8_t break_temperature;
  uint8_t slope_change = break_temperature + 1;
  uint8_t break_source = break_temperature + 3;
  uint8_t second_change = break_temperature + 5;
  uint8_t third_change = break_temperature + 9;
};

// The chipset's two words that choose between PWM and DC.
inline constexpr uint64_t kFanOutputSelect = 0xFEC30000;
inline constexpr uint64_t kFanOutputLevel = 0xFEC30008;
