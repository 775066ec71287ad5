#pragma once

#include <cstdint>
#include <functional>

#include "platform/graphics/path.h"
#include "platform/graphics/transform.h"

namespace vantrel {

// Finds the pixels that an outline covers, and by how much. The adapter of Anti-Grain Geometry.
class Rasterizer {
 public:
  // Told of each run of equally covered pixels within the clip.
  using RunHandler = std::function<void(Point start, int length, uint8_t coverage)>;

  // Outlines are cut at the edge of the picture and only their runs at the clip. Cutting a line rounds its ends, which
  // would let the clip shift the pixels inside it.
  Rasterizer(Size picture, const Rect& clip) : picture_(picture), clip_(clip) {}

  void Fill(const Path& path, const Transform& transform, const RunHandler& handler) const;
  void Stroke(const Path& path, double width, const Transform& transform, const RunHandler& handler) const;

 private:
  Size picture_;
  Rect clip_;
};

}  // namespace vantrel
