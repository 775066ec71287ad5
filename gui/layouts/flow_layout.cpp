/*
 * Places children by trial: a candidate spot is tested against the frames already placed, and on a
 * collision it moves past the blocker or to another row, until nothing overlaps. The frames of the
 * excluded children are collected first, so that the others flow around them wherever they stand
 * in the list. The span of the result goes to the base class, which derives the content height
 * from it.
 */
#include "gui/layouts/flow_layout.h"

#include <algorithm>

#include "gui/view/view.h"

namespace vantrel::gui {
namespace {

// When filling from the bottom right corner.
constexpr int kRightMargin = 10;
constexpr int kBackwardGap = 15;

int SpanOfLeadingVisibleChildren(const CView& view) {
  const CView* child = view.GetFirstChild();
  int top = child ? child->GetY() : 0;
  int bottom = top;
  for (; child && child->IsVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetFrame().Bottom());
  }
  return bottom - top;
}

}  // namespace

void CFlowLayout::ArrangeChildren(CView& view) {
  const bool forward = corner_ == Corner::kTopLeft;
  CView* const first = forward ? view.GetFirstChild() : view.GetLastChild();
  const auto next = forward ? &CView::GetNextSibling : &CView::GetPreviousSibling;

  placed_.clear();
  for (const CView* child = first; child; child = (child->*next)()) {
    if (child->IsExcludedFromLayout()) placed_.push_back(child->GetFrame());
  }
  for (CView* child = first; child; child = (child->*next)()) {
    if (child->IsExcludedFromLayout()) continue;
    const Point spot = FindFreeSpot(child->GetSize(), view.GetSize());
    if (spot != child->GetPosition()) child->SetPosition(spot);
    // Read after the move, so that later children keep clear of the spot just taken.
    placed_.push_back(child->GetFrame());
  }
  SetChildrenSpan(SpanOfLeadingVisibleChildren(view));
}

Point CFlowLayout::FindFreeSpot(Size child, Size room) const {
  Point spot{distances().start_x, distances().start_y};
  if (corner_ == Corner::kBottomRight) spot = {room.width - child.width - kRightMargin, room.height - child.height};
  while (true) {
    const Rect frame = Rect::At(spot, child);
    const auto blocker = std::ranges::find_if(placed_, [&](const Rect& placed) { return placed.Intersects(frame); });
    if (blocker == placed_.end()) return spot;
    spot = StepAround(frame, *blocker, room.width);
  }
}

Point CFlowLayout::StepAround(const Rect& spot, const Rect& blocker, int room_width) const {
  // A negative gap would never get past the blocker.
  const Point next_row{distances().start_x, blocker.Bottom() + std::max(distances().row_gap, 0)};
  if (corner_ == Corner::kBottomRight) {
    const int x = blocker.x - spot.width - kBackwardGap;
    return x < 0 ? next_row : Point{x, spot.y};
  }
  // With a blocker that ends at 100, a column gap of 5 and a room 200 wide, a child 95 wide goes
  // to x 105 and just fits; one 96 wide starts the next row.
  const int x = blocker.Right() + std::max(distances().column_gap, 0);
  return x + spot.width > room_width ? next_row : Point{x, spot.y};
}

}  // namespace vantrel::gui
