#include "gui/view/layout_queue.h"

#include "gui/view/view.h"
#include "platform/scoped.h"

namespace vantrel::gui {

void CLayoutQueue::Flush() {
  const ScopedValue unbatched(batches_, 0);
  // The latest first: inner lists fill up after the list that holds them, which needs their sizes.
  while (!views_.empty()) {
    const CViewRef view = std::move(views_.back());
    views_.pop_back();
    if (view) view->RunPostponedLayout();
  }
}

}  // namespace vantrel::gui
