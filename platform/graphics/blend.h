#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/color.h"

// The inner loops of all drawing. Each lays something over a run of pixels; the spans of one call are equally long.

namespace vantrel {

// Replaces the pixels.
void FillRun(std::span<Pixel> run, Pixel pixel);

void BlendRun(std::span<Pixel> run, Pixel pixel);
void BlendRun(std::span<Pixel> run, Pixel pixel, std::span<const uint8_t> coverage);
void BlendRun(std::span<Pixel> run, std::span<const Pixel> source, uint8_t alpha);

}  // namespace vantrel
