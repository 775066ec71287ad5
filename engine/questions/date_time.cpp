#include "engine/questions/date_time.h"

#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "platform/firmware.h"

namespace vantrel::engine {
namespace {

struct FieldLimit {
  uint8_t highest;
  uint8_t fallback;
};
constexpr FieldLimit kMonth{12, 1};
constexpr FieldLimit kDay{31, 1};
constexpr FieldLimit kHour{23, 0};
constexpr FieldLimit kMinuteOrSecond{59, 0};

uint8_t Repair(uint8_t wanted, uint8_t current, FieldLimit limit) {
  if (wanted <= limit.highest) return wanted;
  return current <= limit.highest ? current : limit.fallback;
}

uint8_t StorageOf(const Control& control) {
  const Opcode opcode = control.opcode();
  return opcode ? opcode.U8(field::kKindFlags) & EFI_QF_STORAGE : EFI_QF_STORAGE_TIME;
}

EFI_STATUS ReadVariable(Engine& engine, const Control& control, EFI_TIME& time) {
  const auto read = [&](MutableBytes value) {
    return engine.values.ReadCachedBytes(control.variable, GetVarStoreOffset(control), value);
  };
  if (control.type == ControlType::kDate) {
    EFI_HII_DATE date{};
    RETURN_IF_ERROR(read(MutableBytesOf(date)));
    time.Year = date.Year;
    time.Month = date.Month;
    time.Day = date.Day;
    return EFI_SUCCESS;
  }
  EFI_HII_TIME clock{};
  RETURN_IF_ERROR(read(MutableBytesOf(clock)));
  time.Hour = clock.Hour;
  time.Minute = clock.Minute;
  time.Second = clock.Second;
  return EFI_SUCCESS;
}

EFI_STATUS WriteVariable(Engine& engine, const Control& control, const EFI_TIME& time) {
  const auto write = [&](Bytes value) {
    return engine.values.WriteCachedBytes(control.variable, GetVarStoreOffset(control), value);
  };
  const EFI_TIME now = GetDateTimeValue(engine, control).value_or({});
  if (control.type == ControlType::kDate) {
    return write(
        BytesOf(EFI_HII_DATE{time.Year, Repair(time.Month, now.Month, kMonth), Repair(time.Day, now.Day, kDay)}));
  }
  return write(
      BytesOf(EFI_HII_TIME{Repair(time.Hour, now.Hour, kHour), Repair(time.Minute, now.Minute, kMinuteOrSecond),
                           Repair(time.Second, now.Second, kMinuteOrSecond)}));
}

EFI_STATUS Read(Engine& engine, const Control& control, EFI_TIME& time) {
  bool enabled = false;
  bool pending = false;
  switch (StorageOf(control)) {
    case EFI_QF_STORAGE_NORMAL: return ReadVariable(engine, control, time);
    case EFI_QF_STORAGE_TIME: return RuntimeServices().GetTime(&time, nullptr);
    case EFI_QF_STORAGE_WAKEUP: return RuntimeServices().GetWakeupTime(&enabled, &pending, &time);
    default: return EFI_UNSUPPORTED;
  }
}

}  // namespace

bool IsKeptByClock(const Control& control) {
  return (control.type == ControlType::kDate || control.type == ControlType::kTime) &&
         StorageOf(control) != EFI_QF_STORAGE_NORMAL;
}

Result<EFI_TIME> GetDateTimeValue(Engine& engine, const Control& control) {
  EFI_TIME time{};
  RETURN_IF_ERROR(Read(engine, control, time));
  return time;
}

EFI_STATUS SetDateTimeValue(Engine& engine, const Control& control, const EFI_TIME& time) {
  switch (StorageOf(control)) {
    case EFI_QF_STORAGE_NORMAL: return WriteVariable(engine, control, time);
    case EFI_QF_STORAGE_TIME: return RuntimeServices().SetTime(&time);
    case EFI_QF_STORAGE_WAKEUP: return RuntimeServices().SetWakeupTime(true, &time);
    default: return EFI_UNSUPPORTED;
  }
}

}  // namespace vantrel::engine
