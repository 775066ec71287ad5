#include "gui/values/date_time_fields.h"

#include <gtest/gtest.h>

namespace vantrel::gui {
namespace {

using enum DateTimeFields::Kind;

// Fields count from 0: day, month, year, or hour, minute, second.
TEST(DateTimeFields, StepWithoutCarryingAndKeepTheDateReal) {
  const struct {
    const char* what;
    DateTimeFields::Kind kind;
    EFI_TIME start;
    size_t field;
    std::vector<int> steps;
    EFI_TIME end;
  } cases[] = {
      {"a leap day of a century that has one",
       kDate,
       {.Year = 2000, .Month = 2, .Day = 28},
       0,
       {1, 1},
       {.Year = 2000, .Month = 2, .Day = 1}},
      {"a century without one",
       kDate,
       {.Year = 2100, .Month = 2, .Day = 28},
       0,
       {1},
       {.Year = 2100, .Month = 2, .Day = 1}},
      {"the end of a leap February",
       kDate,
       {.Year = 2024, .Month = 2, .Day = 29},
       0,
       {1},
       {.Year = 2024, .Month = 2, .Day = 1}},
      {"back from the first of March",
       kDate,
       {.Year = 2023, .Month = 3, .Day = 1},
       0,
       {-1},
       {.Year = 2023, .Month = 3, .Day = 31}},
      {"a month that is too short for the day",
       kDate,
       {.Year = 2023, .Month = 1, .Day = 31},
       1,
       {1},
       {.Year = 2023, .Month = 2, .Day = 28}},
      {"a year without the leap day",
       kDate,
       {.Year = 2024, .Month = 2, .Day = 29},
       2,
       {1},
       {.Year = 2025, .Month = 2, .Day = 28}},
      {"December to January",
       kDate,
       {.Year = 2023, .Month = 12, .Day = 5},
       1,
       {1},
       {.Year = 2023, .Month = 1, .Day = 5}},
      {"the last year to the first",
       kDate,
       {.Year = 2100, .Month = 6, .Day = 1},
       2,
       {1},
       {.Year = 1990, .Month = 6, .Day = 1}},
      {"the first year to the last",
       kDate,
       {.Year = 1990, .Month = 6, .Day = 1},
       2,
       {-1},
       {.Year = 2100, .Month = 6, .Day = 1}},
      {"a year beyond the range",
       kDate,
       {.Year = 2200, .Month = 6, .Day = 1},
       2,
       {1},
       {.Year = 2201, .Month = 6, .Day = 1}},
      {"a damaged record", kDate, {.Year = 2023, .Month = 0, .Day = 40}, 0, {}, {.Year = 2023, .Month = 1, .Day = 31}},
      {"the last hour",
       kTime,
       {.Hour = 23, .Minute = 59, .Second = 59},
       0,
       {1},
       {.Hour = 0, .Minute = 59, .Second = 59}},
      {"the last minute",
       kTime,
       {.Hour = 23, .Minute = 59, .Second = 59},
       1,
       {1},
       {.Hour = 23, .Minute = 0, .Second = 59}},
      {"the last second",
       kTime,
       {.Hour = 23, .Minute = 59, .Second = 59},
       2,
       {1},
       {.Hour = 23, .Minute = 59, .Second = 0}},
      {"back from midnight", kTime, {}, 0, {-1}, {.Hour = 23}},
  };
  for (const auto& [what, kind, start, field, steps, end] : cases) {
    SCOPED_TRACE(what);
    DateTimeFields fields(kind, start);
    for (const int step : steps) fields.Step(field, step);
    EFI_TIME written = start;
    fields.WriteTo(written);
    EXPECT_EQ(written.Year, end.Year);
    EXPECT_EQ(written.Month, end.Month);
    EXPECT_EQ(written.Day, end.Day);
    EXPECT_EQ(written.Hour, end.Hour);
    EXPECT_EQ(written.Minute, end.Minute);
    EXPECT_EQ(written.Second, end.Second);
  }
}

TEST(DateTimeFields, ShowTwoDigitsAndAFourDigitYear) {
  const DateTimeFields date(kDate, {.Year = 987, .Month = 3, .Day = 7});
  EXPECT_EQ(date.GetText(0), u"07");
  EXPECT_EQ(date.GetText(2), u"0987");
  EXPECT_EQ(DateTimeFields(kTime, {.Second = 5}).GetText(2), u"05");
}

}  // namespace
}  // namespace vantrel::gui
