#pragma once

#include "app/easy/card.h"
#include "app/front/reorder_list.h"

namespace vantrel::app {

// The enabled boot options, to be dragged into order. The order reaches the settings only with CommitBootPriority.
class BootPriorityCard {
 public:
  // `on_expand` makes or takes the room above.
  BootPriorityCard(Page& page, std::function<void(bool expanded)> on_expand);

  // Keeps an order that the user is working on.
  void Refresh();
  void CommitBootPriority();
  void FillBootPriorityList();
  // Back to the first entry.
  void ResetScroll() { list_.ResetScroll(); }
  bool OnKey(const KEY_CODE_DATA& key) { return list_.HasFocus() && list_.OnKey(key); }

 private:
  bool IsShown(uint16_t number) const;
  gui::CControl& AddEntry(gui::CControl& list, uint16_t number) const;
  void SwitchAll();

  Page& page_;
  const std::function<void(bool)> on_expand_;
  Card card_;
  gui::CButtonControl& switch_all_;
  ReorderList list_;
  // As the list was filled.
  gui::ItemOrder filled_;
  bool expanded_ = false;
};

}  // namespace vantrel::app
