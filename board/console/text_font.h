#pragma once

#include "board/firmware_volume.h"

namespace vantrel::board {

// Adds the glyphs that the platform's font lacks, so that the text screen can show every language.
void PublishTextFont(const FirmwareVolume& volume);

}  // namespace vantrel::board
