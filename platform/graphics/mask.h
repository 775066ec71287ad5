#pragma once

#include <cstdint>

#include "platform/graphics/raster.h"

namespace vantrel {

// A shape without a colour: how much of each pixel it covers, from 0 to 255. Glyphs, shadows and clips are masks.
class Mask : public Raster<uint8_t> {
 public:
  // Covers nothing. EFI_OUT_OF_RESOURCES when it is too large or memory is short.
  static Result<Mask> Create(Size size);
  // For one whose every sample is to be written at once.
  static Result<Mask> CreateUncleared(Size size);

  // A copy whose edges fade out over `radius` pixels to either side, and which is larger by that much all round.
  Result<Mask> Blurred(int radius) const;
};

}  // namespace vantrel
