#include "gui/render/renderer.h"

#include "gui/render/compositor.h"
#include "gui/render/view_painting.h"

namespace vantrel::gui {

void CRenderer::InvalidateContent(const CView& view) {
  if (!dirty_.IsWholeScreen()) dirty_.Add(MapToScreen(view, view.GetLocalBounds()));
}

void CRenderer::InvalidateSubtree(const CView& view) {
  if (dirty_.IsWholeScreen()) return;
  // A long list places its rows one by one; once the box that shows them waits to be repainted, no row's subtree need
  // be walked again, nor the way from that box to the root measured again.
  if (covered_ && view.IsInside(*covered_)) return;
  // A change to any other view may be one to the covered view or above it, which can move its box.
  covered_ = nullptr;
  const CView* clip = ClipParent(view);
  const auto area = ShowableArea(view);
  if (area && dirty_.Covers(*area)) {
    if (clip && clip->IsVisible()) covered_ = clip;
    return;
  }
  dirty_.Add(MapToScreen(view, area ? SubtreeExtentWithin(view, *area) : SubtreeExtent(view)));
}

void CRenderer::Render(CView& root) {
  if (dirty_.IsEmpty()) return;
  const DirtyRegion region = dirty_;
  dirty_.Clear();
  covered_ = nullptr;
  // All are painted before any is shown, so that a frame does not appear piecemeal.
  for (const Rect& area : region.rects()) Compositor(frame_, area, caches_).Paint(root);
  for (const Rect& area : region.rects()) surface_.Blit(frame_, area);
  caches_.Trim(frame_.Bounds());
}

}  // namespace vantrel::gui
