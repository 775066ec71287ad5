#include "tests/simulator/real_time_clock.h"

#include <ctime>

#include "platform/result.h"
#include "tests/simulator/processor.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;
constexpr EFI_TIME kStart{.Year = 2024, .Month = 3, .Day = 15, .Hour = 10, .Minute = 20, .Second = 30};

}  // namespace

RealTimeClock::RealTimeClock(Processor& processor) : processor_(processor), wakeup_time_(kStart) {
  IgnoreStatus(Set(kStart), "the start time is a valid one");
}

void RealTimeClock::PowerOn(EFI_RUNTIME_SERVICES& services) {
  ServeTable<&RealTimeClock::GetTime>(this, services.GetTime, "GetTime", TPL_CALLBACK);
  ServeTable<&RealTimeClock::SetTime>(this, services.SetTime, "SetTime", TPL_CALLBACK);
  ServeTable<&RealTimeClock::GetWakeupTime>(this, services.GetWakeupTime, "GetWakeupTime", TPL_CALLBACK);
  ServeTable<&RealTimeClock::SetWakeupTime>(this, services.SetWakeupTime, "SetWakeupTime", TPL_CALLBACK);
}

void RealTimeClock::PowerOff() { seconds_at_power_on_ += Uptime(); }

EFI_TIME RealTimeClock::Now() const {
  const time_t seconds = seconds_at_power_on_ + Uptime();
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return {.Year = static_cast<uint16_t>(parts.tm_year + kFirstYear),
          .Month = static_cast<uint8_t>(parts.tm_mon + 1),
          .Day = static_cast<uint8_t>(parts.tm_mday),
          .Hour = static_cast<uint8_t>(parts.tm_hour),
          .Minute = static_cast<uint8_t>(parts.tm_min),
          .Second = static_cast<uint8_t>(parts.tm_sec),
          .TimeZone = EFI_UNSPECIFIED_TIMEZONE};
}

EFI_STATUS RealTimeClock::Set(const EFI_TIME& time) {
  std::tm parts{time.Second, time.Minute, time.Hour, time.Day, time.Month - 1, time.Year - kFirstYear};
  const time_t seconds = timegm(&parts);
  // timegm carries a field that is out of range over into the next.
  const bool exists = parts.tm_sec == time.Second && parts.tm_min == time.Minute && parts.tm_hour == time.Hour &&
                      parts.tm_mday == time.Day && parts.tm_mon == time.Month - 1;
  if (!exists || time.Year < kFirstYear || time.Year > kLastYear) return EFI_INVALID_PARAMETER;
  seconds_at_power_on_ = seconds - Uptime();
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities) {
  if (!time) return EFI_INVALID_PARAMETER;
  processor_.Poll();
  *time = Now();
  if (capabilities) *capabilities = {.Resolution = 1};
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::GetWakeupTime(bool* enabled, bool* pending, EFI_TIME* time) {
  if (!enabled || !pending || !time) return EFI_INVALID_PARAMETER;
  *enabled = wakeup_enabled_;
  *pending = false;
  *time = wakeup_time_;
  return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::SetWakeupTime(bool enable, const EFI_TIME* time) {
  if (enable && !time) return EFI_INVALID_PARAMETER;
  wakeup_enabled_ = enable;
  if (enable) wakeup_time_ = *time;
  return EFI_SUCCESS;
}

int64_t RealTimeClock::Uptime() const { return static_cast<int64_t>(processor_.now() / kSecond); }

}  // namespace vantrel::sim
