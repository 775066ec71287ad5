#pragma once

#include <array>

#include "gui/render/view_caches.h"
#include "gui/view/view.h"

namespace vantrel::gui {

// A view looked into for the opaque views that hide a background, and where.
struct HoleSearchStep {
  const CView* parent;
  Point origin;        // of the parent, in the coordinates of the view whose background it is
  Rect within;         // what the clips on the way leave
  const CView* after;  // the child after which they start to count, or null for all of them
};

// Paints one rectangle of the frame from the view tree, leaving out what cannot be seen there.
class CCompositor {
 public:
  CCompositor(Bitmap& frame, const Rect& area, CViewCaches& caches);

  void Paint(CView& root);

 private:
  // What a view's children are painted into.
  struct Place {
    Point origin;         // The parent's corner on the screen.
    Rect viewport;        // What the ancestors' clips leave of the screen.
    bool turned = false;  // Below a rotation the two above mean nothing.
    bool faded = false;   // Some view on the way down is translucent, which is rare.
  };

  // The topmost view that alone hides the whole area.
  const CView* FindCover(const CView& view, const Place& place) const;
  void PaintSubtree(CView& view, const Place& place);
  void PaintContent(CView& view, const Place& inside);
  void PaintTranslucent(CView& view, const Rect& part, uint8_t alpha);

  Canvas canvas_;
  Rect screen_;
  Rect area_;
  CViewCaches& caches_;
  // Beyond this many, the rest are left to be painted over: a page holds a few dozen panels, fields and buttons, a
  // list many rows.
  static constexpr size_t kMaxHoles = 24;
  // Opaque views sit in containers that paint nothing over them, as fields do deep inside a list's rows; this many
  // containers are looked into for them.
  static constexpr size_t kMaxHoleSearch = 64;
  // Made once for the frame, not for each view painted: the parts of a background that opaque views hide, and the
  // views looked into for them.
  std::array<Rect, kMaxHoles> holes_;
  std::array<HoleSearchStep, kMaxHoleSearch> hole_search_;
  // Nothing is drawn until the walk has reached this view.
  const CView* cover_ = nullptr;
};

}  // namespace vantrel::gui
