#pragma once

#include "app/core/page.h"
#include "gui/containers/scroll_reorder_list_container.h"

namespace vantrel::app {

// Items that the user rearranges: by dragging, or with + and - for the one that has the focus.
class ReorderList {
 public:
  // Adds the control of the item with this id to the list.
  using MakeItem = std::function<gui::CControl&(gui::CControl& list, uint16_t id)>;

  ReorderList(Page& page, gui::Style style, MakeItem make_item);

  const gui::ItemOrder& order() const { return order_; }
  void SetOrder(gui::ItemOrder order);

  // Lays the items out anew, from the top.
  void Restyle(gui::Style style);
  void ResetScroll() { list_.ResetScroll(); }
  bool HasFocus() const;

  // True when the key was one of the two.
  bool OnKey(const KEY_CODE_DATA& key);

 private:
  gui::CView& items() const { return *list_.GetInnerView(); }

  Page& page_;
  gui::CScrollReorderListContainer& list_;
  const MakeItem make_item_;
  gui::ItemOrder order_;
};

}  // namespace vantrel::app
