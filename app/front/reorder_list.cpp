/*
 * Keeps the order as a list of ids and rebuilds the item views from it whenever code sets it. A
 * drag arrives through the list's change callback and just updates the ids; a key press swaps two
 * ids and goes through SetOrder.
 */
#include "app/front/reorder_list.h"

#include <algorithm>

#include "app/core/session.h"

namespace vantrel::app {

ReorderList::ReorderList(Page& page, gui::Style style, MakeItem make_item)
    : page_(page), list_(page.root().view().Add<gui::CScrollReorderListContainer>()), make_item_(std::move(make_item)) {
  list_.ApplyProperties(style);
  // The callback holds this, so the object must stay at the address where it was built.
  list_.on_change = [this](const gui::ControlValue& value) {
    if (const auto* order = std::get_if<gui::ItemOrder>(&value)) order_ = *order;
  };
}

void ReorderList::SetOrder(gui::ItemOrder order) {
  order_ = std::move(order);
  {
    // The batch covers removal and refill together and ends with this block, before the focus
    // order is updated.
    const auto batch = page_.session().runtime().BatchLayout();
    for (gui::CView& item : items().Children()) item.RemoveFromParent();
    for (const uint16_t id : order_) make_item_(list_, id).view().SetId(id);
  }
  page_.UpdateFocusOrder();
}

void ReorderList::Restyle(gui::Style style) {
  list_.ApplyProperties(style);
  SetOrder(order_);
  ResetScroll();
}

bool ReorderList::HasFocus() const {
  const gui::CView* focused = page_.session().runtime().focus().GetFocused();
  return focused && focused->GetParent() == &items();
}

bool ReorderList::OnKey(const KEY_CODE_DATA& key) {
  const KeyAction action = MapKeyToAction(key);
  if (action != KeyAction::kPlus && action != KeyAction::kMinus) return false;
  // The key still counts as used, so the caller does not pass it on.
  if (!HasFocus()) return true;
  const gui::CView* focused = page_.session().runtime().focus().GetFocused();

  const bool earlier = action == KeyAction::kPlus;
  const gui::CView* neighbour = earlier ? focused->GetPreviousSibling() : focused->GetNextSibling();
  if (!neighbour) return true;
  // The id is kept, not the view, because SetOrder replaces the item views; focused and neighbour
  // must not be used after it.
  const uint32_t passed = neighbour->GetId();
  gui::ItemOrder order = order_;
  // With order 3 1 2 and the focus on 1, plus gives 1 3 2. The focus then goes to 3, the item
  // passed, and one step up lands on 1.
  std::iter_swap(std::ranges::find(order, focused->GetId()), std::ranges::find(order, passed));
  SetOrder(std::move(order));

  // Stepping onto the moved item, unlike focusing it, also scrolls it into sight.
  for (gui::CView& item : items().Children()) {
    if (item.GetId() == passed) page_.Focus(&item);
  }
  list_.OnKey(earlier ? KeyAction::kUp : KeyAction::kDown);
  return true;
}

}  // namespace vantrel::app
