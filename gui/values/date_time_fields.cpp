#include "gui/values/date_time_fields.h"

#include <algorithm>

#include "platform/calendar.h"
#include "platform/format.h"

namespace vantrel::gui {
namespace {

enum DateField : uint8_t { kDay, kMonth, kYear };
enum TimeField : uint8_t { kHour, kMinute, kSecond };

constexpr int kFirstOfDate[] = {1, 1, 1990};
constexpr int kLastYear = 2100;
constexpr int kLastOfTime[] = {23, 59, 59};

}  // namespace

CDateTimeFields::CDateTimeFields(Kind kind, const EFI_TIME& time)
    : kind_(kind),
      values_{kind == Kind::kDate ? time.Day : time.Hour, kind == Kind::kDate ? time.Month : time.Minute,
              kind == Kind::kDate ? time.Year : time.Second} {
  KeepDateValid();
}

int CDateTimeFields::Last(size_t field) const {
  if (kind_ == Kind::kTime) return kLastOfTime[field];
  if (field == kDay) return DaysInMonth(values_[kYear], values_[kMonth]);
  return field == kMonth ? kMonthsPerYear : kLastYear;
}

void CDateTimeFields::KeepDateValid() {
  if (kind_ != Kind::kDate) return;
  values_[kYear] = std::clamp<int>(values_[kYear], 0, UINT16_MAX);
  for (const size_t field : {kMonth, kDay}) values_[field] = std::clamp(values_[field], 1, Last(field));
}

void CDateTimeFields::Step(size_t field, int step) {
  const int first = kind_ == Kind::kDate ? kFirstOfDate[field] : 0;
  const int last = Last(field);
  int& value = values_[field];
  if (value == (step > 0 ? last : first)) {
    value = step > 0 ? first : last;
  } else {
    value += step;
  }
  KeepDateValid();
}

Text CDateTimeFields::GetText(size_t field) const {
  return Format(kind_ == Kind::kDate && field == kYear ? u"%04d" : u"%02d", values_[field]);
}

void CDateTimeFields::WriteTo(EFI_TIME& time) const {
  if (kind_ == Kind::kDate) {
    time.Day = values_[kDay];
    time.Month = values_[kMonth];
    time.Year = values_[kYear];
  } else {
    time.Hour = values_[kHour];
    time.Minute = values_[kMinute];
    time.Second = values_[kSecond];
  }
}

}  // namespace vantrel::gui
