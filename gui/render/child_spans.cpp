#include "gui/render/child_spans.h"

#include <algorithm>

namespace vantrel::gui {
void CChildSpans::Keep(const CView& view, std::vector<Child> children) {
  for (auto& entry : entries_) {
    if (entry->view == &view) {
      entry->children = std::move(children);
      return;
    }
  }
  entries_.push_back(
      std::make_unique<Entry>(Entry{.view = const_cast<CView*>(&view), .children = std::move(children)}));
}

const std::vector<CChildSpans::Child>* CChildSpans::Find(const CView& view) const {
  for (const auto& entry : entries_) {
    if (entry->view == &view) return &entry->children;
  }
  return nullptr;
}

std::span<const CChildSpans::Child> CChildSpans::Meeting(const std::vector<Child>& children, int top, int bottom) {
  const auto first = std::ranges::partition_point(children, [top](const Child& child) { return child.reach <= top; });
  const auto end =
      std::ranges::partition_point(children, [bottom](const Child& child) { return child.start < bottom; });
  if (first >= end) return {};
  return {first, end};
}

void CChildSpans::Trim() {
  std::erase_if(entries_, [](const auto& entry) { return !entry->view; });
}

}  // namespace vantrel::gui
