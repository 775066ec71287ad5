// From a block's coefficients to colours, in 14-bit fixed point.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/color.h"
#include "platform/graphics/jpeg_header.h"

namespace vantrel {

// Row by row.
using JpegBlock = std::array<int16_t, kJpegBlockSize>;

// Turns dequantised coefficients into samples centred on 0.
void InverseDct(JpegBlock& block);

// An opaque pixel. `luma` runs from 0 to 255 and the other two are centred on 0; all three may overshoot.
Pixel YCbCrToRgb(int luma, int blue_difference, int red_difference);

}  // namespace vantrel
