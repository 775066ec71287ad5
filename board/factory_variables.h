#pragma once

#include "board/firmware_volume.h"

namespace vantrel::board {

// Writes those of the board's variables that are missing: the languages, the two default images, and each variable of
// the standard defaults. What is there already is left alone.
void WriteFactoryVariables(const FirmwareVolume& volume);

}  // namespace vantrel::board
