#pragma once

#include <cstddef>
#include <vector>

#include "gui/render/child_spans.h"
#include "gui/view/view_ref.h"
#include "platform/graphics/bitmap.h"

namespace vantrel::gui {

// The pictures of the few views that are too dear to draw at every repaint.
class CViewCaches {
 public:
  // Brought up to date if need be, and valid until the next call. Null when memory is short.
  const Bitmap* Get(CView& view);

  // After a frame: drops the pictures of views that left the screen and, while there are too many, of those that the
  // frame did not use, and the spans of views that have gone.
  void Trim(const Rect& screen);

  size_t count() const { return entries_.size(); }
  CChildSpans& child_spans() { return child_spans_; }

 private:
  struct Entry {
    CViewRef view;
    Bitmap picture;
    bool used = false;
  };

  std::vector<Entry> entries_;
  CChildSpans child_spans_;
};

}  // namespace vantrel::gui
