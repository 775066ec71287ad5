#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"

// The inner loops of all drawing. Each lays something over a run of pixels; the spans of one call are equally long.

namespace vantrel {

// Replaces the pixels.
void FillRun(std::span<Pixel> run, Pixel pixel);

void BlendRun(std::span<Pixel> run, Pixel pixel);
// Over `size.height` rows of `size.width` pixels, each row a stride after the one above it: a box.
void BlendRows(std::span<Pixel> rows, size_t stride, Pixel pixel, Size size);
void BlendRun(std::span<Pixel> run, Pixel pixel, std::span<const uint8_t> coverage);
void BlendRun(std::span<Pixel> run, std::span<const Pixel> source, uint8_t alpha);
// The coverage version over `size.height` rows of `size.width` pixels, each row a stride after the one above it, in
// pixels and in coverages: a mask drawn on a bitmap.
void BlendRows(std::span<Pixel> rows, size_t stride, Pixel pixel, std::span<const uint8_t> coverage,
               size_t coverage_stride, Size size);

}  // namespace vantrel
