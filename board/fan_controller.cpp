#include "board/fan_controller.h"

#include <algorithm>

#include "board/board.h"
#include "platform/debug.h"
#include "platform/fans/fan_records.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

using Registers = HwmFanRegisters;

constexpr size_t kFans = 3;
constexpr int kFullDuty = 255;
constexpr int kTopSpeeds[kFans] = {3200, 2400, 2100};
constexpr int kLeastTurningDuties[kFans] = {38, 46, 51};
constexpr unsigned kFirstChassisOutputBit = 3;

// The slots have no `This`.
FanController* instance = nullptr;

}  // namespace

FanController::FanController(Board& board) {
  instance = this;
  // After power-on: from a fifth at 30 degrees to full speed at 70.
  for (size_t fan = 0; fan < kFans; ++fan) {
    const Registers at(fan);
    auto& bank = banks_[Registers::kBank];
    bank[at.control] = Registers::kEnable;
    bank[at.start_temperature] = 30;
    bank[at.full_temperature] = 70;
    bank[at.start_duty] = 51;
    bank[at.slope] = 5 * Registers::kSlopeUnits;
  }
  const auto output = [this](uint64_t address) -> uint32_t& {
    return outputs_[(address - kFanOutputSelect) / sizeof(uint32_t)];
  };
  board.hardware().ClaimMemory(kFanOutputSelect, kFanOutputLevel,
                               {[output](uint64_t address, size_t) { return output(address); },
                                [output](uint64_t address, size_t, uint64_t value) { output(address) = value; }});
  IgnoreStatus(installed_.Install(nullptr, &protocol_),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  ProgramStoredSettings();
  IgnoreStatus(calibration_request_.WatchProtocol(FAN_OPTIMIZE_REQUEST_GUID, [this] { Calibrate(); }),
               "without the watch the board goes on as if the protocol never came");
  // For a test that reads the chip out of the machine's memory.
  Debug("board: fan registers at 0x%lx", reinterpret_cast<uintptr_t>(banks_.data()));
}

void FanController::ProgramStoredSettings() {
  const auto settings = kVentora.ReadAs<std::array<FAN_SETTINGS, kFanCount>>();
  const auto factory = kVentoraConfig.ReadAs<FACTORY_FAN_CURVES>();
  FanRecords records;
  records.Build(settings ? settings->data() : nullptr, factory ? &*factory : nullptr);
  records.Program();
}

int FanController::Duty(size_t fan, int celsius) const {
  const Registers at(fan);
  const auto& bank = banks_[Registers::kBank];
  const auto& breaks = banks_[Registers::kBreakBank];
  if (bank[at.control] != Registers::kEnable && celsius < bank[at.control]) return 0;
  if (celsius >= bank[at.full_temperature]) return kFullDuty;

  const int slope = bank[at.slope] & Registers::kSlopeMask;
  int rise = slope * std::max(celsius - bank[at.start_temperature], 0);
  if (breaks[at.slope_change] & Registers::kEnable) {
    const int later_slope = (slope + breaks[at.slope_change]) & Registers::kSlopeMask;
    rise += (later_slope - slope) * std::max(celsius - breaks[at.break_temperature], 0);
  }
  return std::clamp(bank[at.start_duty] + rise / Registers::kSlopeUnits, 0, kFullDuty);
}

int FanController::Rpm(size_t fan, int duty) {
  return duty < kLeastTurningDuties[fan] ? 0 : kTopSpeeds[fan] * duty / kFullDuty;
}

bool FanController::IsDc(size_t fan) const {
  return fan > 0 && (outputs_[0] & (1U << (kFirstChassisOutputBit + fan - 1))) != 0;
}

void FanController::Calibrate() const {
  std::array<uint8_t, kFans> percents{};
  std::array<FanCalibration, kFans> flags{};
  for (size_t fan = 0; fan < kFans; ++fan) {
    int least = kFullDuty;
    while (least > 0 && Rpm(fan, least - 1) > 0) --least;
    // Up to the next whole per cent, since a duty below the least would stop the fan.
    percents[fan] = static_cast<uint8_t>((least * 100 + kFullDuty - 1) / kFullDuty);
    flags[fan] = IsDc(fan) ? FanCalibration::kDc : FanCalibration::kPwm;
  }
  IgnoreStatus(kFanCalibrateData.WriteAs(percents),
               "a calibration that cannot be stored is measured again when it is asked for");
  IgnoreStatus(kFanCalibrateFlag.WriteAs(flags),
               "a calibration that cannot be stored is measured again when it is asked for");
  Debug("board: fans calibrated: %d%%, %d%%, %d%%", percents[0], percents[1], percents[2]);
}

EFI_STATUS EFIAPI FanController::Read(uint8_t bank, uint8_t index, uint8_t* value) {
  if (bank >= instance->banks_.size()) return EFI_INVALID_PARAMETER;
  *value = instance->banks_[bank][index];
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FanController::Write(uint8_t bank, uint8_t index, uint8_t value) {
  if (bank >= instance->banks_.size()) return EFI_INVALID_PARAMETER;
  instance->banks_[bank][index] = value;
  return EFI_SUCCESS;
}

}  // namespace vantrel::board
