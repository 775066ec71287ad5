/*
 * Drives CDateTimeFields directly, with no view or keyboard. Record turns three numbers into an
 * EFI_TIME, the object steps one of its fields, and Written reads the outcome back through
 * WriteTo, so start and end are compared as plain triples in the same order. The display texts are
 * checked separately.
 */
#include "gui/values/date_time_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vantrel::gui {
namespace {

using enum CDateTimeFields::Kind;

using Fields = std::array<int, 3>;  // Day, month and year, or hour, minute and second.

// Members that are not named here become zero. The casts cut silently, so a case must keep its
// year within 16 bits and its other numbers within 8.
EFI_TIME Record(CDateTimeFields::Kind kind, const Fields& fields) {
  if (kind == kTime) {
    return {.Hour = static_cast<uint8_t>(fields[0]),
            .Minute = static_cast<uint8_t>(fields[1]),
            .Second = static_cast<uint8_t>(fields[2])};
  }
  return {.Year = static_cast<uint16_t>(fields[2]),
          .Month = static_cast<uint8_t>(fields[1]),
          .Day = static_cast<uint8_t>(fields[0])};
}

Fields Written(CDateTimeFields::Kind kind, const CDateTimeFields& fields) {
  EFI_TIME time{};
  fields.WriteTo(time);
  if (kind == kTime) return {time.Hour, time.Minute, time.Second};
  return {time.Day, time.Month, time.Year};
}

// A field wraps within itself and leaves its neighbours alone, except that a day too large for a
// new month or year is cut: 31 January plus one month gives 28 February.
TEST(CDateTimeFields, StepWithoutCarryingAndKeepTheDateReal) {
  const struct {
    const char* what;
    CDateTimeFields::Kind kind;
    Fields start;
    size_t field;
    std::vector<int> steps;
    Fields end;
  } cases[] = {
      {"a leap day of a century that has one", kDate, {28, 2, 2000}, 0, {1, 1}, {1, 2, 2000}},
      {"a century without one", kDate, {28, 2, 2100}, 0, {1}, {1, 2, 2100}},
      {"the end of a leap February", kDate, {29, 2, 2024}, 0, {1}, {1, 2, 2024}},
      {"back from the first of March", kDate, {1, 3, 2023}, 0, {-1}, {31, 3, 2023}},
      {"a month that is too short for the day", kDate, {31, 1, 2023}, 1, {1}, {28, 2, 2023}},
      {"a year without the leap day", kDate, {29, 2, 2024}, 2, {1}, {28, 2, 2025}},
      {"December to January", kDate, {5, 12, 2023}, 1, {1}, {5, 1, 2023}},
      {"the last year to the first", kDate, {1, 6, 2100}, 2, {1}, {1, 6, 1990}},
      {"the first year to the last", kDate, {1, 6, 1990}, 2, {-1}, {1, 6, 2100}},
      {"a year beyond the range", kDate, {1, 6, 2200}, 2, {1}, {1, 6, 2201}},
      {"a damaged record", kDate, {40, 0, 2023}, 0, {}, {31, 1, 2023}},
      {"the last hour", kTime, {23, 59, 59}, 0, {1}, {0, 59, 59}},
      {"the last minute", kTime, {23, 59, 59}, 1, {1}, {23, 0, 59}},
      {"the last second", kTime, {23, 59, 59}, 2, {1}, {23, 59, 0}},
      {"back from midnight", kTime, {0, 0, 0}, 0, {-1}, {23, 0, 0}},
  };
  for (const auto& [what, kind, start, field, steps, end] : cases) {
    SCOPED_TRACE(what);
    CDateTimeFields fields(kind, Record(kind, start));
    // Steps go in one at a time: 28 February 2000 passes through the 29th before it wraps to the
    // 1st, which a single step could not show.
    for (const int step : steps) fields.Step(field, step);
    EXPECT_EQ(Written(kind, fields), end);
  }
}

// Index 2 is the year of a date but the second of a time, hence the different widths.
TEST(CDateTimeFields, ShowTwoDigitsAndAFourDigitYear) {
  const CDateTimeFields date(kDate, {.Year = 987, .Month = 3, .Day = 7});
  EXPECT_EQ(date.GetText(0), u"07");
  EXPECT_EQ(date.GetText(2), u"0987");
  EXPECT_EQ(CDateTimeFields(kTime, {.Second = 5}).GetText(2), u"05");
}

}  // namespace
}  // namespace vantrel::gui
