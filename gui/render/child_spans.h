#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gui/view/view_ref.h"

namespace vantrel::gui {

class CView;

// How far down the children of a view with many of them reach, so that a walk for one part of the screen goes straight
// to the children that may meet it, where a long list would otherwise have each of its rows looked at. The spans of a
// view are worked out with its subtree box, and are good while that is known.
class CChildSpans {
 public:
  // A long list's content holds many rows, and a box round them all would be worked out again at each step of a
  // scroll. A side panel of readings, or the rows that a list makes for its window alone, are fewer: boxed, they are
  // passed over whole by the parts of the screen that they miss, where each of their children would otherwise be looked
  // at. Views with more keep the spans of their children instead.
  static constexpr int kMaxChildrenBoxed = 64;

  // Where a child and those before it reach to, and where it and those after it start from, in the parent's
  // coordinates: both grow along the children whatever their order, so that a search finds where the ones that may
  // meet some rows begin and end.
  struct Child {
    CView* view;
    int reach;
    int start;
  };

  // The children of `view` with their spans, in their order, from the subtree boxes of each.
  void Keep(const CView& view, std::vector<Child> children);
  // The spans last kept for `view`, or none. Only good while the view's subtree box is known.
  const std::vector<Child>* Find(const CView& view) const;
  // The children that may paint in the rows from `top` to `bottom`, in the parent's coordinates; none of the others
  // does.
  static std::span<const Child> Meeting(const std::vector<Child>& children, int top, int bottom);

  // Drops the spans of views that have gone.
  void Trim();

 private:
  struct Entry {
    CViewRef view;
    std::vector<Child> children;
  };
  // Apart, so that the children of one stay where they are while another's are kept.
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace vantrel::gui
