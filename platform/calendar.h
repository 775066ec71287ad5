#pragma once

#include "platform/uefi/base.h"

namespace vantrel {

inline constexpr int kMonthsPerYear = 12;

// The month counts from 1.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

constexpr bool IsValidDate(const EFI_TIME& date) {
  return date.Year > 0 && date.Month >= 1 && date.Month <= kMonthsPerYear && date.Day >= 1 &&
         date.Day <= DaysInMonth(date.Year, date.Month);
}

// 0 for Sunday to 6 for Saturday, by Zeller's congruence. The date must be a valid one.
constexpr int GetDayOfWeek(const EFI_TIME& date) {
  // Years that start in March have their leap day at the end.
  const bool early = date.Month <= 2;
  const int month = early ? date.Month + 10 : date.Month - 2;
  const int year = early ? date.Year - 1 : date.Year;
  const int century = year / 100;
  const int rest = year % 100;
  return (date.Day + (13 * month - 1) / 5 + rest + rest / 4 + 5 * century + century / 4) % 7;
}

}  // namespace vantrel
