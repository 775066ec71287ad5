#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vantrel {
namespace {

TEST(Calendar, AgreesWithTheStandardLibraryForTwoCenturies) {
  using namespace std::chrono;
  for (sys_days day = 1900y / 1 / 1; day <= sys_days(2101y / 1 / 1); day += days(1)) {
    const year_month_day date(day);
    const EFI_TIME time{static_cast<uint16_t>(int(date.year())), static_cast<uint8_t>(unsigned(date.month())),
                        static_cast<uint8_t>(unsigned(date.day()))};
    ASSERT_EQ(GetDayOfWeek(time), weekday(day).c_encoding());
  }
}

}  // namespace
}  // namespace vantrel
