#include "gui/render/child_spans.h"

#include <algorithm>
#include <climits>

#include "gui/render/view_painting.h"

namespace vantrel::gui {
namespace {

// What a subtree with more children than are boxed is taken to reach, small enough to be turned and moved without
// overflow.
constexpr int kFar = 1 << 24;
constexpr Rect kAnywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};

// A turned child is passed over by no box of its own, and so it reaches everywhere; one that paints nothing, nowhere.
// Says whether any child holds a turn.
bool KeepChildSpans(const CView& view, CChildSpans& spans) {
  std::vector<CChildSpans::Child> children;
  children.reserve(static_cast<size_t>(view.GetChildCount()));
  int reach = INT_MIN;
  bool turned = false;
  for (CView& child : view.Children()) {
    const Rect box = MapToParent(child, SubtreeBox(child, spans));
    turned |= child.SubtreeHoldsTurn();
    int top = INT_MAX;
    int bottom = INT_MIN;
    if (child.GetRotation() != 0) {
      top = INT_MIN;
      bottom = INT_MAX;
    } else if (!box.IsEmpty()) {
      top = box.y;
      bottom = box.Bottom();
    }
    reach = std::max(reach, bottom);
    children.push_back({.view = &child, .reach = reach, .start = top});
  }
  int start = INT_MAX;
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    child->start = start = std::min(start, child->start);
  spans.Keep(view, std::move(children));
  return turned;
}

}  // namespace

Rect SubtreeBox(const CView& view, CChildSpans& spans) {
  if (const Rect* known = view.GetSubtreeBox()) return *known;
  Rect box = view.GetLocalBounds();
  bool turned = false;
  if (!view.IsVisible() || box.IsEmpty()) {
    box = {};
  } else if (view.GetChildCount() > CChildSpans::kMaxChildrenBoxed) {
    turned = KeepChildSpans(view, spans);
    // The clip stays upright, so only a view that is not turned keeps its children within its bounds.
    if (!view.ClipsChildren() || view.GetRotation() != 0) box = kAnywhere;
  } else {
    // The children of one that clips are still looked at for a turn.
    const bool holds = view.ClipsChildren() && view.GetRotation() == 0;
    for (const CView& child : view.Children()) {
      const Rect reach = SubtreeBox(child, spans);
      turned |= child.SubtreeHoldsTurn();
      if (!holds) box = box.Union(MapToParent(child, reach));
    }
  }
  view.KeepSubtreeBox(box, turned || (!box.IsEmpty() && view.GetRotation() != 0));
  return box;
}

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
