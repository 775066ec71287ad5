// What one view draws, and where on the screen that ends up.
#pragma once

#include <optional>
#include <span>

#include "gui/view/view.h"

namespace vantrel::gui {

// The view's background, image and controller, without its children. The canvas is in the view's coordinates. The
// background is not filled where `hidden` says that an opaque child will paint over it.
void DrawContent(CView& view, Canvas& canvas, std::span<const Rect> hidden = {});

// The box around what `rect`, in the view's coordinates, covers in its parent's once it is turned and clipped.
Rect MapToParent(const CView& view, const Rect& rect);

// The same all the way to the screen; empty when a view on the way is hidden.
Rect MapToScreen(const CView& view, const Rect& rect);

// Whether neither the view nor any view above it is turned, so that what it draws lands on whole pixels of the screen.
bool IsUpright(const CView& view);

// The box around the view and its descendants, which may stick out of it, in the view's coordinates.
Rect SubtreeExtent(const CView& view);
// As much of that as is needed to tell what of `area`, a box on the screen, the subtree covers.
Rect SubtreeExtentWithin(const CView& view, const Rect& area);
// The nearest ancestor that clips its children, if any.
const CView* ClipParent(const CView& view);
// Where on the screen anything of the view's subtree can show: the box of its nearest ancestor that clips, or nothing
// when none clips.
std::optional<Rect> ShowableArea(const CView& view);

}  // namespace vantrel::gui
