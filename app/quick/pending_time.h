#pragma once

#include "platform/uefi/base.h"

namespace vantrel::app {

enum class TimeField : uint8_t { kMonth, kDay, kYear, kHour, kMinute, kSecond };

// The date and time that the user is entering. Whatever is typed, it stays one that the clock can take.
class PendingTime {
 public:
  // A clock that cannot be read leaves the fields as they are.
  void ReadClock();
  EFI_STATUS WriteClock() const;

  int Get(TimeField field) const;
  // A date field stops at its nearer bound, and a time field starts over. The day follows a month that gets shorter.
  void Set(TimeField field, int value);

 private:
  static constexpr int kFirstYear = 1998;
  static constexpr int kLastYear = 2097;

  EFI_TIME time_{.Year = kFirstYear, .Month = 1, .Day = 1};
};

}  // namespace vantrel::app
