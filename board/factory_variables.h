#pragma once

#include "board/firmware_volume.h"
#include "platform/variable.h"

namespace vantrel::board {

// Writes those of the board's variables that are missing: the languages, the two default images, and each variable of
// the standard defaults. What is there already is left alone.
void WriteFactoryVariables(const FirmwareVolume& volume);

// Gives a variable its first value.
void WriteIfMissing(const Variable& variable, Bytes value);

}  // namespace vantrel::board
