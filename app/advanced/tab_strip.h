#pragma once

#include <vector>

#include "app/core/page.h"
#include "engine/data/page.h"
#include "gui/containers/horizontal_list_container.h"

namespace vantrel::app {

// The row of top-level forms, with a mark under the one that is open.
class TabStrip {
 public:
  struct Tab {
    engine::PageIndex page;
    Text title;

    bool operator==(const Tab&) const = default;
  };

  TabStrip(gui::CControl& container, gui::Style place, std::function<void(engine::PageIndex)> on_chosen);

  // Nothing is rebuilt while they stay the same.
  void SetTabs(std::vector<Tab> tabs);
  // Marks the tab, and makes it the one from which left and right go on. Returns its view, if there is such a tab.
  gui::CView* Mark(engine::PageIndex page);

 private:
  gui::CHorizontalListContainer& list_;
  std::function<void(engine::PageIndex)> on_chosen_;
  std::vector<Tab> tabs_;
  std::vector<gui::CButtonControl*> buttons_;
  std::vector<gui::CView*> marks_;
};

}  // namespace vantrel::app
