#pragma once

#include <vector>

#include "gui/view/view_ref.h"

namespace vantrel::gui {

// The long lists whose layout waits for the end of a LayoutBatch.
class CLayoutQueue {
 public:
  bool IsBatching() const { return batches_ > 0; }
  void Add(CView& view) { views_.emplace_back(&view); }
  // Lays out whatever waits, even in the middle of a batch.
  void Flush();

 private:
  friend class LayoutBatch;

  std::vector<CViewRef> views_;
  int batches_ = 0;
};

// Every change to a row arranges its whole list, which makes filling a list quadratic. While one of these lives, views
// with many children put that off until its end; the few children inside a control are still placed at once. Hold
// one while building or refreshing a page, and let it end before asking where a row is.
class [[nodiscard]] LayoutBatch {
 public:
  explicit LayoutBatch(CLayoutQueue& queue) : queue_(queue) { ++queue_.batches_; }
  ~LayoutBatch() {
    if (--queue_.batches_ == 0) queue_.Flush();
  }
  LayoutBatch(const LayoutBatch&) = delete;
  LayoutBatch& operator=(const LayoutBatch&) = delete;

 private:
  CLayoutQueue& queue_;
};

}  // namespace vantrel::gui
