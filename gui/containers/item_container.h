#pragma once

#include "gui/controls/control.h"

namespace vantrel::gui {

// A control whose children, the items, stand in a view of their own, where a layout places them.
class CItemContainer : public CControl {
 public:
  CView& items() const { return items_; }
  CView* GetInnerView() final { return &items_; }

 protected:
  enum class Direction : uint8_t { kBackward, kForward };

  // `make_holder` is given the content view, and returns the view that is to hold the item view.
  CItemContainer(CView& view, CView& (*make_holder)(CView& content))
      : CControl(view), items_(make_holder(content_view()).AddChild()) {}
  explicit CItemContainer(CView& view) : CControl(view), items_(content_view().AddChild()) {}

  // The item that is or holds `view`; null for a view elsewhere.
  CView* ItemOf(CView* view) const;
  // The nearest view that can take the focus, on that side of the item that had it last.
  CView* FindNeighbour(Direction direction) const;
  // The first such view, for a search that enters the items in that direction.
  CView* FindFromEdge(Direction direction) const;
  // False when there is no view.
  bool Focus(CView* target) const;

  // For Command::kRestoreOrder. False when the parent has no layout.
  bool RestoreSiblingOrder() const;

 private:
  CView& items_;
};

}  // namespace vantrel::gui
