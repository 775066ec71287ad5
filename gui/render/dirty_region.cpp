/*
 * Merges each new rectangle with those it overlaps until none does, and tells whether an area
 * already waits.
 */
#include "gui/render/dirty_region.h"

#include <algorithm>

namespace vantrel::gui {

void CDirtyRegion::Add(const Rect& rect) {
  Rect merged = rect.Intersection(screen_);
  if (merged.IsEmpty()) return;
  for (size_t i = 0; i < count_;) {
    if (rects_[i].Contains(merged)) return;
    if (!rects_[i].Intersects(merged)) {
      ++i;
      continue;
    }
    merged = merged.Union(rects_[i]);
    // Each merge takes one away, so starting over must end.
    rects_[i] = rects_[--count_];
    // Having grown, it may reach rectangles that it missed before.
    i = 0;
  }
  if (count_ == kMaxRects) {
    count_ = 0;
    merged = screen_;
  }
  rects_[count_++] = merged;
}

bool CDirtyRegion::Covers(const Rect& rect) const {
  const Rect seen = rect.Intersection(screen_);
  // One rectangle must hold it alone: two that only together cover it do not count.
  return seen.IsEmpty() || std::ranges::any_of(rects(), [&](const Rect& dirty) { return dirty.Contains(seen); });
}

}  // namespace vantrel::gui
