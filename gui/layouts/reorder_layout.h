#pragma once

#include <span>

#include "gui/view/view.h"

namespace vantrel::gui {

// Gives each item a slot, and lets one be dragged from slot to slot. The item list is the order that the user sees.
class CReorderLayout : public CLayout {
 public:
  void OnChildAdded(CView& view, CView& child) override;

  std::span<CView* const> order() const { return items(); }

  // Takes the item as near to `wanted` as it may go. Each neighbour whose middle it passes changes places with it.
  void DragItem(CView& view, CView& item, Point wanted);
  // Lets the dragged item fall into its slot, and gives the children and the keyboard focus the new order.
  void DropItem(CView& view);

 protected:
  // For ArrangeChildren. The dragged item stays with the pointer, and its slot empty.
  void Place(CView& item, Point slot);

  virtual bool IsVertical() const = 0;
  // The nearest place to `wanted` that the item may be dragged to from its `slot`.
  virtual Point Confine(const CView& view, const Rect& slot, Point wanted) const = 0;
  virtual bool CanSwap(Point slot, const CView& neighbour) const { return true; }

 private:
  // `step` is 1 for the next visible item and -1 for the previous.
  bool SwapIfPassed(CView& item, int step);

  CViewRef dragged_;
  Point hole_;
};

// Rows that wrap. An item changes places within its row.
class CReorderGridLayout final : public CReorderLayout {
 public:
  // `start` is the first item's corner, and the margin that a dragged item keeps on all sides.
  Point start;
  Size gap;

 private:
  void ArrangeChildren(CView& view) override;
  bool IsVertical() const override { return false; }
  Point Confine(const CView& view, const Rect& slot, Point wanted) const override;
  bool CanSwap(Point slot, const CView& neighbour) const override { return neighbour.GetY() == slot.y; }
};

// One row or one column.
class CReorderLineLayout final : public CReorderLayout {
 public:
  bool vertical = true;
  int start = 0;
  int spacing = 0;

  bool IsVertical() const override { return vertical; }
  // Along the line, with the margin at both ends; 0 without a visible item.
  int GetExtent() const { return extent_; }

 private:
  void ArrangeChildren(CView& view) override;
  Point Confine(const CView& view, const Rect& slot, Point wanted) const override;

  int extent_ = 0;
};

}  // namespace vantrel::gui
