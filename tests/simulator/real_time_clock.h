#pragma once

#include "platform/uefi/runtime_services.h"

namespace vantrel::sim {

class Processor;

// The calendar clock. It follows virtual time, and keeps going through a power cycle.
class RealTimeClock {
 public:
  // Starts at 2024-03-15 10:20:30.
  explicit RealTimeClock(Processor& processor);

  void PowerOn(EFI_RUNTIME_SERVICES& services);
  void PowerOff();

  EFI_TIME Now() const;
  // Refuses a date or time that does not exist.
  EFI_STATUS Set(const EFI_TIME& time);

 private:
  EFI_STATUS GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities);
  EFI_STATUS SetTime(const EFI_TIME* time) { return time ? Set(*time) : EFI_INVALID_PARAMETER; }
  EFI_STATUS GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time);
  EFI_STATUS SetWakeupTime(bool enable, const EFI_TIME* time);
  int64_t Uptime() const;

  Processor& processor_;
  int64_t seconds_at_power_on_ = 0;  // Since 1970.
  bool wakeup_enabled_ = false;
  EFI_TIME wakeup_time_{};
};

}  // namespace vantrel::sim
