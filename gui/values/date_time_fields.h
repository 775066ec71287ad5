#pragma once

#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel::gui {

// The three numbers of a date (day, month, year) or of a time (hour, minute, second) while they are edited.
class CDateTimeFields {
 public:
  enum class Kind : uint8_t { kDate, kTime };
  static constexpr size_t kCount = 3;

  // A day or month that does not exist becomes the nearest one that does, here and after each step.
  CDateTimeFields(Kind kind, const EFI_TIME& time);

  // By 1 or -1. A field wraps around without carrying into the next.
  void Step(size_t field, int step);
  Text GetText(size_t field) const;
  // Leaves the other half of the record alone.
  void WriteTo(EFI_TIME& time) const;

 private:
  int Last(size_t field) const;
  void KeepDateValid();

  Kind kind_;
  int values_[kCount];
};

}  // namespace vantrel::gui
