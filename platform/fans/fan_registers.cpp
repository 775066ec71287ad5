#include "platform/fans/fan_registers.h"

#include <algorithm>

#include "platform/fans/fan_units.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/hwm_register.h"
#include "platform/result.h"

namespace vantrel {
namespace {

using Registers = HwmFanRegisters;

constexpr int kSteepest = Registers::kSlopeMask;
constexpr unsigned kFirstChassisOutputBit = 3;

// Two points at one temperature are a step, and the steepest slope comes closest to that.
int Slope(int rise, int run) {
  constexpr int kThousandths = 1000;
  if (run <= 0) return kSteepest;
  const int fraction = rise * kThousandths / run % kThousandths / (kThousandths / Registers::kSlopeUnits);
  return rise / run * Registers::kSlopeUnits | fraction;
}

int SlopeBetween(const FAN_CURVE& curve, size_t from, size_t to) {
  return std::min(Slope(curve.Y[to] - curve.Y[from], curve.X[to] - curve.X[from]), kSteepest);
}

// The chip wants these writes in this order.
class CurveWriter {
 public:
  CurveWriter(const HWM_REGISTER_PROTOCOL& chip, size_t fan) : chip_(chip), at_(fan) {}

  void WriteFullSpeed() const {
    Write(at_.control, Registers::kEnable);
    Write(at_.start_duty, kFullDuty);
    WriteSlopeChanges(0);
  }

  void WriteOneSegmentCurve(const FAN_CURVE& curve) const {
    WriteFirstSegment(curve, curve.X[1], Slope(kFullDuty - curve.Y[0], curve.X[1] - curve.X[0]));
    WriteSlopeChanges(0);
    Start();
  }

  void WriteThreeSegmentCurve(const FAN_CURVE& curve) const {
    const int first = Slope(curve.Y[1] - curve.Y[0], curve.X[1] - curve.X[0]);
    const int second = Slope(kFullDuty - curve.Y[1], curve.X[2] - curve.X[1]);
    WriteBreakBank(at_.slope_change, 0);
    WriteFirstSegment(curve, curve.X[2], first);
    WriteBreak(curve.X[1], second - first);
    Start();
  }

  // The three inner points. The chip can only get steeper at its break, so a curve that flattens becomes a line.
  void WriteManualCurve(const FAN_CURVE& curve, bool fan_stop) const {
    int first = SlopeBetween(curve, 1, 2);
    int change = SlopeBetween(curve, 2, 3) - first;
    if (change < 0 && curve.X[3] > curve.X[1]) {
      first = SlopeBetween(curve, 1, 3);
      change = 0;
    }
    WriteBreakBank(at_.slope_change, 0);
    Write(at_.start_temperature, curve.X[1]);
    Write(at_.full_temperature, curve.X[3]);
    Write(at_.start_duty, curve.Y[1]);
    Write(at_.slope, (Read(at_.slope) & Registers::kEnable) | first);
    WriteBreak(curve.X[2], change);
    Start();
    Write(at_.control, fan_stop ? curve.X[1] : Registers::kEnable);
  }

 private:
  uint8_t Read(uint8_t index) const {
    uint8_t value = 0;
    IgnoreStatus(chip_.Read(Registers::kBank, index, &value), "a register that cannot be read is taken as zero");
    return value;
  }
  void Write(uint8_t index, int value) const {
    IgnoreStatus(chip_.Write(Registers::kBank, index, static_cast<uint8_t>(value)),
                 "a register that the chip refuses keeps its setting, and the others are still written");
  }
  void WriteBreakBank(uint8_t index, int value) const {
    IgnoreStatus(chip_.Write(Registers::kBreakBank, index, static_cast<uint8_t>(value)),
                 "a register that the chip refuses keeps its setting, and the others are still written");
  }

  void WriteFirstSegment(const FAN_CURVE& curve, int full_temperature, int slope) const {
    Write(at_.control, Registers::kEnable);
    Write(at_.start_temperature, curve.X[0]);
    Write(at_.full_temperature, full_temperature);
    Write(at_.start_duty, curve.Y[0]);
    Write(at_.slope, slope & Registers::kSlopeMask);
    Write(at_.smoothing, 0);
  }

  void WriteBreak(int temperature, int slope_change) const {
    WriteBreakBank(at_.break_temperature, temperature);
    WriteBreakBank(at_.break_source, 0);
    WriteSlopeChanges(slope_change | Registers::kEnable);
  }

  void WriteSlopeChanges(int first) const {
    WriteBreakBank(at_.slope_change, first);
    WriteBreakBank(at_.second_change, 0);
    WriteBreakBank(at_.third_change, 0);
  }

  void Start() const {
    Write(at_.automatic, Read(at_.automatic) | Registers::kEnable);
    Write(Registers::kUpdate, Read(Registers::kUpdate) | Registers::kEnable);
    Write(Registers::kUpdate, Read(Registers::kUpdate) & ~Registers::kEnable);
  }

  const HWM_REGISTER_PROTOCOL& chip_;
  const Registers at_;
};

void ChangeBit(uint64_t address, uint32_t bit, bool set) {
  const auto word = hardware::ReadMemory<uint32_t>(address);
  hardware::WriteMemory<uint32_t>(address, set ? word | bit : word & ~bit);
}

}  // namespace

void WriteFanCurve(size_t fan, const FAN_CURVE_RECORD& record, FanProfile profile, bool fan_stop) {
  const auto* chip = LocateProtocol<HWM_REGISTER_PROTOCOL>();
  const FAN_CURVE* curve = record.CurveOf(profile);
  if (!chip || !curve) return;
  const CurveWriter writer(*chip, fan);
  if (profile == FanProfile::kFullSpeed) return writer.WriteFullSpeed();
  if (profile == FanProfile::kManual) return writer.WriteManualCurve(*curve, fan_stop);
  if (record.CurveKind == FanCurveKind::kPwm) return writer.WriteThreeSegmentCurve(*curve);
  writer.WriteOneSegmentCurve(*curve);
}

void SetFanOutputMode(size_t fan, FanCurveKind kind) {
  const uint32_t bit = 1U << (kFirstChassisOutputBit + fan - 1);
  ChangeBit(kFanOutputSelect, bit, kind == FanCurveKind::kDc);
  if (kind == FanCurveKind::kDc) ChangeBit(kFanOutputLevel, bit, false);
}

}  // namespace vantrel
