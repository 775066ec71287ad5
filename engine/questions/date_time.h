// Date and time questions, whose value lives in the clock, in its alarm or in a variable.
#pragma once

#include "engine/data/control.h"
#include "platform/uefi/runtime_services.h"

namespace vantrel::engine {

struct Engine;

// Whether it is a date or time that no variable holds.
bool IsKeptByClock(const Control& control);

// From a variable comes only the date, or only the time; the other fields are zero.
Result<EFI_TIME> GetDateTimeValue(Engine& engine, const Control& control);

// In a variable, a field that is out of range keeps its value. Setting the alarm also turns it on.
EFI_STATUS SetDateTimeValue(Engine& engine, const Control& control, const EFI_TIME& time);

}  // namespace vantrel::engine
