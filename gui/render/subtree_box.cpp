#include "gui/render/subtree_box.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "gui/render/view_painting.h"

namespace vantrel::gui {
namespace {

// What a subtree with more children than are boxed is taken to reach, small enough to be turned and moved without
// overflow.
constexpr int kFar = 1 << 24;
constexpr Rect kAnywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};

// Whether any of some children holds a turn, from what is known of each.
class Turn {
 public:
  void Add(const CView& child) {
    const std::optional<bool> held = child.SubtreeHoldsTurn();
    held_ |= held.value_or(false);
    unknown_ |= !held;
  }
  // Unknown while none is known to hold one and some is not known.
  std::optional<bool> Held() const { return held_ || !unknown_ ? std::optional(held_) : std::nullopt; }

 private:
  bool held_ = false;
  bool unknown_ = false;
};

// A turned child is passed over by no box of its own, and so it reaches everywhere; one that paints nothing, nowhere.
// Says whether any child holds a turn, as far as is known.
std::optional<bool> KeepChildSpans(const CView& view, CChildSpans& spans) {
  std::vector<CChildSpans::Child> children;
  children.reserve(static_cast<size_t>(view.GetChildCount()));
  int reach = INT_MIN;
  Turn turn;
  for (CView& child : view.Children()) {
    const Rect box = MapToParent(child, SubtreeBox(child, spans));
    turn.Add(child);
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
  return turn.Held();
}

}  // namespace

Rect SubtreeBox(const CView& view, CChildSpans& spans) {
  if (const Rect* known = view.GetSubtreeBox()) return *known;
  Rect box = view.GetLocalBounds();
  std::optional<bool> turned = false;
  if (!view.IsVisible() || box.IsEmpty()) {
    box = {};
  } else if (view.GetChildCount() > CChildSpans::kMaxChildrenBoxed) {
    turned = KeepChildSpans(view, spans);
    // The clip stays upright, so only a view that is not turned keeps its children within its bounds.
    if (!view.ClipsChildren() || view.GetRotation() != 0) box = kAnywhere;
  } else if (view.ClipsChildren() && view.GetRotation() == 0) {
    // Its children are looked at for a turn only when that is asked.
    turned = view.GetChildCount() > 0 ? std::nullopt : std::optional(false);
  } else {
    Turn turn;
    for (const CView& child : view.Children()) {
      box = box.Union(MapToParent(child, SubtreeBox(child, spans)));
      turn.Add(child);
    }
    turned = turn.Held();
  }
  if (!box.IsEmpty() && view.GetRotation() != 0) turned = true;
  view.KeepSubtreeBox(box, turned);
  return box;
}

bool HoldsTurn(const CView& view, CChildSpans& spans) {
  SubtreeBox(view, spans);
  if (const std::optional<bool> known = view.SubtreeHoldsTurn()) return *known;
  // What is known of each child that is looked at stays known while this is, which a change to it forgets.
  bool turned = false;
  for (const CView& child : view.Children()) {
    if ((turned = HoldsTurn(child, spans))) break;
  }
  view.KeepSubtreeTurn(turned);
  return turned;
}

}  // namespace vantrel::gui
