#pragma once

#include "platform/uefi/base.h"

namespace vantrel {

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
