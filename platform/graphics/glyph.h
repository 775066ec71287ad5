#pragma once

#include "platform/graphics/fixed_point.h"
#include "platform/graphics/mask.h"

namespace vantrel {

// One character of one typeface at one size.
struct Glyph {
  Mask mask;
  Point offset;  // From the pen, which is on the baseline, to the mask's corner.
  Fixed advance = 0;
  // How far hinting has moved the left and the right side, in 64ths of a pixel.
  int left_delta = 0;
  int right_delta = 0;
};

// Whole pixels, none of them negative.
struct FontMetrics {
  int ascent = 0;   // Above the baseline.
  int descent = 0;  // Below it.
  int leading = 0;  // Between one line's descent and the next one's ascent.
};

}  // namespace vantrel
