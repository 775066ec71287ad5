/*
 * Holds one date and time apart from the clock: ReadClock fills it, Set changes a field and brings
 * it back into range, and WriteClock hands it to the firmware.
 */
#include "app/quick/pending_time.h"

#include <algorithm>

#include "platform/calendar.h"
#include "platform/firmware.h"

namespace vantrel::app {
namespace {

constexpr int kHoursPerDay = 24;
constexpr int kSixty = 60;

// With a count of 60, 59 stays 59, while 60 and -1 both become 0.
int OrZero(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace

void PendingTime::ReadClock() {
  EFI_TIME now{};
  if (!EFI_ERROR(RuntimeServices().GetTime(&now, nullptr)) && IsValidDate(now)) time_ = now;
}

// Passes the whole structure, so the time zone and daylight fields go back as they were read.
EFI_STATUS PendingTime::WriteClock() const { return RuntimeServices().SetTime(&time_); }

int PendingTime::Get(TimeField field) const {
  switch (field) {
    case TimeField::kMonth: return time_.Month;
    case TimeField::kDay: return time_.Day;
    case TimeField::kYear: return time_.Year;
    case TimeField::kHour: return time_.Hour;
    case TimeField::kMinute: return time_.Minute;
    default: return time_.Second;
  }
}

void PendingTime::Set(TimeField field, int value) {
  // Kept aside because its upper bound depends on the month and year, which may change below. Day
  // 31 with the month set to 2 in 2023 ends as 28.
  int day = time_.Day;
  switch (field) {
    case TimeField::kMonth: time_.Month = std::clamp(value, 1, kMonthsPerYear); break;
    case TimeField::kDay: day = value; break;
    case TimeField::kYear: time_.Year = std::clamp(value, kFirstYear, kLastYear); break;
    case TimeField::kHour: time_.Hour = OrZero(value, kHoursPerDay); break;
    case TimeField::kMinute: time_.Minute = OrZero(value, kSixty); break;
    case TimeField::kSecond: time_.Second = OrZero(value, kSixty); break;
  }
  time_.Day = std::clamp(day, 1, DaysInMonth(time_.Year, time_.Month));
}

}  // namespace vantrel::app
