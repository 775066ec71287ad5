#pragma once

#include "gui/render/child_spans.h"
#include "gui/view/view.h"
#include "platform/graphics/geometry.h"

namespace vantrel::gui {

// Where the view and its descendants may paint, in its coordinates, kept in the views from frame to frame; the spans of
// the children of each view in it that has more than a box is kept for are kept in `spans`. What it holds out of sight
// is passed over only by that box.
Rect SubtreeBox(const CView& view, CChildSpans& spans);
// Whether any view of the subtree that shows is turned, which a slide cannot move as pixels. Kept with the box, and
// worked out with it but inside views that clip, whose boxes need nothing of their children.
bool HoldsTurn(const CView& view, CChildSpans& spans);
// Whether anything of the view's subtree may paint outside its own box, which is known once that box is.
inline bool ReachesOutOfBox(const CView& view, CChildSpans& spans) {
  if (!view.GetSubtreeBox()) SubtreeBox(view, spans);
  return view.SubtreeReachesOut();
}

}  // namespace vantrel::gui
